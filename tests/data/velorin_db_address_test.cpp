// velorin-db address over real tables: records made through the data module
// and the table component, the block composed by the command.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "engine/engine.h"
#include "output/kix_bars.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"
#include "settings/language.h"
#include "settings/settings_files.h"
#include "tests/data/data_test_support.h"
#include "tests/output/kix_svg_reader.h"
#include "tools/velorin_db/command.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBook = "{0B000000-0000-4000-8000-000000000001}";
constexpr const char* kOrganization = "{0A000000-0000-4000-8000-000000000001}";
constexpr const char* kOtherOrganization = "{0A000000-0000-4000-8000-000000000002}";
constexpr const char* kFirstContact = "{0C000000-0000-4000-8000-000000000001}";
constexpr const char* kDefaultContact = "{0C000000-0000-4000-8000-000000000002}";
constexpr const char* kOtherContact = "{0C000000-0000-4000-8000-000000000003}";
constexpr const char* kPerson = "{0D000000-0000-4000-8000-000000000001}";
// Its house number splits into a KIX code with a space, which has no bars.
constexpr const char* kOddNumberPerson = "{0D000000-0000-4000-8000-000000000002}";

// Fixture whose whole suite shares one database folder and one settings folder, built once in
// SetUpTestSuite and only read by the tests, so the cases can run in any order against the same
// records.
class VelorinDbAddressTest : public ::testing::Test {
 protected:
  // XDG_CONFIG_HOME is pointed into the scratch folder before any settings are written or tables
  // made, and TearDownTestSuite unsets it again.
  static void SetUpTestSuite() {
    // Held by a static pointer because the suite-level hooks are static. Deleting it in
    // TearDownTestSuite first gives the owner full rights on every entry, then removes the whole
    // tree.
    scratch_ = new data_test::ScratchFolder;
    ::setenv("XDG_CONFIG_HOME", (scratch_->path() / "config").c_str(), 1);
    // The settings folder made here is the one Settings() returns, so every Run passes these
    // default Dutch settings as --settings.
    SettingsFiles files{scratch_->path() / "settings"};
    fs::create_directories(files.folder);
    WriteDefaultSettings(files, kDutch, files.folder);

    // Engine, dialogs and data module are locals, destroyed when this function returns and before
    // any test runs the command on the same tables.
    engine::Engine engine;
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<data::TfrmDM> dm;
    // An empty text from CreateDataModule means success. On failure ASSERT_EQ only returns from
    // this hook, so no records are appended.
    ASSERT_EQ(data::CreateDataModule(dm, engine, dialogs, Database(), kDutch), "");
    using data_test::AppendRecord;
    // The book record that the organizations and the private persons point to through o_a_id and
    // pp_a_id.
    AppendRecord(dm->TzDbf1, {{"a_id", kBook}, {"a_name", "Klanten"}});
    // Both an o_pa_* address and an o_ma_* address are filled. The default block prints the first
    // as "Hoofdstraat 12A" (street, number and the "A" run together), while --option 1 gives the
    // second, "Postbus 100".
    AppendRecord(dm->TzDbf2, {{"o_id", kOrganization},
                              {"o_a_id", kBook},
                              {"o_name_1", "Café Noord BV"},
                              {"o_pa_s", "Hoofdstraat"},
                              {"o_pa_n", "12"},
                              {"o_pa_a", "A"},
                              {"o_pa_pc", "1234 AB"},
                              {"o_pa_pl", "Amsterdam"},
                              {"o_ma_s", "Postbus"},
                              {"o_ma_n", "100"},
                              {"o_ma_pc", "1000 AA"},
                              {"o_ma_pl", "Amsterdam"},
                              {"o_c", "NL"}});
    // Has no address fields and no country. It is used both by OrganizationWithoutAddress and by
    // the NoKixCode refusal.
    AppendRecord(dm->TzDbf2, {{"o_id", kOtherOrganization},
                              {"o_a_id", kBook},
                              {"o_name_1", "Zonder Adres"}});
    // The first contact by last name is not the default one.
    AppendRecord(dm->TzDbf3, {{"c_id", kFirstContact},
                              {"c_o_id", kOrganization},
                              {"c_greet", "2Mevrouw"},
                              {"c_init", "A."},
                              {"c_ln", "Aalders"}});
    // Put together by hand rather than through AppendRecord, because that helper only puts text
    // fields and c_standard needs PutFieldBool. Appended after "Aalders", so the first contact by
    // last name is not the default one.
    dm->TzDbf3.ClearRecord();
    dm->TzDbf3.PutFieldStr("c_id", kDefaultContact);
    dm->TzDbf3.PutFieldStr("c_o_id", kOrganization);
    dm->TzDbf3.PutFieldStr("c_greet", "1De heer");
    dm->TzDbf3.PutFieldStr("c_init", "J.");
    dm->TzDbf3.PutFieldStr("c_ln", "Jansen");
    dm->TzDbf3.PutFieldBool("c_standard", true);
    // The same order AppendRecord keeps: the append lock must be granted before AppendRec, and
    // UnLock releases it afterwards.
    ASSERT_TRUE(dm->TzDbf3.ALock());
    dm->TzDbf3.AppendRec();
    dm->TzDbf3.UnLock();
    // A contact under the other organization. OrganizationWithoutAddress expects "Elders" as its
    // second line, and ContactOfAnotherOrganization names this record.
    AppendRecord(dm->TzDbf3, {{"c_id", kOtherContact},
                              {"c_o_id", kOtherOrganization},
                              {"c_ln", "Elders"}});
    // With --kix its code is "3456CD7": the postcode "3456 CD" with its space dropped, followed by
    // the house number "7".
    AppendRecord(dm->TzDbf4, {{"pp_id", kPerson},
                              {"pp_a_id", kBook},
                              {"pp_greet", "2Mevrouw"},
                              {"pp_init", "A."},
                              {"pp_mn", "de"},
                              {"pp_ln", "Vries"},
                              {"pp_s", "Kerkstraat"},
                              {"pp_n", "7"},
                              {"pp_pc", "3456 CD"},
                              {"pp_pl", "Utrecht"},
                              {"pp_c", "NL"}});
    // Its house number "12-a b" leads to the code "3456CD12Xa b" named in the CharacterWithoutBars
    // refusal.
    AppendRecord(dm->TzDbf4, {{"pp_id", kOddNumberPerson},
                              {"pp_a_id", kBook},
                              {"pp_ln", "Smit"},
                              {"pp_s", "Dorpsweg"},
                              {"pp_n", "12-a b"},
                              {"pp_pc", "3456 CD"},
                              {"pp_pl", "Utrecht"},
                              {"pp_c", "NL"}});
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
    ::unsetenv("XDG_CONFIG_HOME");
  }

  // Both folders lie inside the suite's scratch folder. Settings() matches files.folder from
  // SetUpTestSuite.
  static std::string Database() { return (scratch_->path() / "db").string(); }
  static std::string Settings() { return (scratch_->path() / "settings").string(); }

  // Exit status and the two output streams of one command run, kept apart.
  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  // velorin-db address DATABASE --settings SETTINGS --language 1 ARGS...
  static Result Run(std::vector<std::string> args) {
    // Every run gets the same fixed prefix. The case's own arguments come after it, so a case
    // gives only the record and its options.
    std::vector<std::string> all = {"address", Database(), "--settings", Settings(),
                                    "--language", "1"};
    all.insert(all.end(), args.begin(), args.end());
    // Separate streams let the tests require that blocks go only to out and errors only to err.
    std::ostringstream out, err;
    // Going by the cases below, the status is 0 when the block is printed, 1 when a record, file
    // or folder fails, and 2 when the arguments are wrong.
    const int status = velorin_db::RunVelorinDb(all, out, err);
    return {status, out.str(), err.str()};
  }

  static data_test::ScratchFolder* scratch_;
};

data_test::ScratchFolder* VelorinDbAddressTest::scratch_ = nullptr;

// args follow the fixed prefix of Run, and block is the exact standard output expected.
struct BlockCase {
  const char* name;
  std::vector<std::string> args;
  std::string block;
};

// Makes gtest print the case name instead of the bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// Mixes the shared fixture with a parameter, so every block case reads the suite's one database.
class VelorinDbAddressBlockTest : public VelorinDbAddressTest,
                                  public ::testing::WithParamInterface<BlockCase> {};

// A good run writes nothing to err and exits with 0, and the block must match byte for byte.
TEST_P(VelorinDbAddressBlockTest, PrintsTheBlockTheWindowComposes) {
  const Result result = Run(GetParam().args);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, GetParam().block);
}

// The lambda names each test after its case, so case names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    Blocks, VelorinDbAddressBlockTest,
    ::testing::Values(
        // The organization's default contact is named, not the first one.
        BlockCase{"DefaultContact",
                  {"--organization", kOrganization},
                  "Café Noord BV\n"
                  "T.a.v. de heer J. Jansen\n"
                  "Hoofdstraat 12A\n"
                  "1234 AB  Amsterdam\n"},
        BlockCase{"ChosenContactAndKix",
                  {"--organization", kOrganization, "--contact", kFirstContact, "--kix"},
                  "Café Noord BV\n"
                  "T.a.v. mevrouw A. Aalders\n"
                  "Hoofdstraat 12A\n"
                  "1234 AB  Amsterdam\n"
                  "1234AB12XA\n"},
        BlockCase{"MailingAddressWithoutContact",
                  {"--organization", kOrganization, "--option", "1", "--placement", "1"},
                  "Café Noord BV\n"
                  "Postbus 100\n"
                  "1000 AA  Amsterdam\n"},
        // Identifiers are matched without regard to case.
        BlockCase{"LowerCaseIdentifier",
                  {"--organization", "{0a000000-0000-4000-8000-000000000001}",
                   "--placement", "1"},
                  "Café Noord BV\n"
                  "Hoofdstraat 12A\n"
                  "1234 AB  Amsterdam\n"},
        // No address and no country: the name lines only, without the
        // country's attention text.
        BlockCase{"OrganizationWithoutAddress",
                  {"--organization", kOtherOrganization},
                  "Zonder Adres\n"
                  "Elders\n"},
        BlockCase{"PrivatePersonInformal",
                  {"--private", kPerson, "--style", "1", "--kix"},
                  "A. de Vries\n"
                  "Kerkstraat 7\n"
                  "3456 CD  Utrecht\n"
                  "3456CD7\n"}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

// message only has to appear somewhere in err, not fill it.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string message;  // part of the error output
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class VelorinDbAddressErrorTest : public VelorinDbAddressTest,
                                  public ::testing::WithParamInterface<ErrorCase> {};

// A refused run prints no partial block on out.
TEST_P(VelorinDbAddressErrorTest, RefusesWithAClearMessage) {
  const Result result = Run(GetParam().args);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// The unknown record and the contact that belongs elsewhere give 1. Every malformed or conflicting
// argument gives 2, including a missing record kind and an --option of 4 for an organization.
INSTANTIATE_TEST_SUITE_P(
    Errors, VelorinDbAddressErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownOrganization", {"--organization", "{NONE}"}, 1,
                  "no organization {NONE}"},
        ErrorCase{"UnknownPrivatePerson", {"--private", kOrganization}, 1,
                  "no private person"},
        ErrorCase{"ContactOfAnotherOrganization",
                  {"--organization", kOrganization, "--contact", kOtherContact}, 1,
                  "does not belong to organization"},
        ErrorCase{"BothRecordKinds", {"--organization", kOrganization, "--private", kPerson},
                  2, "either --organization ID or --private ID"},
        ErrorCase{"NoRecord", {}, 2, "either --organization ID or --private ID"},
        ErrorCase{"OptionOutOfRange", {"--organization", kOrganization, "--option", "7"}, 2,
                  "--option takes 0 to 4"},
        ErrorCase{"PrivateOptionForOrganization",
                  {"--organization", kOrganization, "--option", "4"}, 2,
                  "--option of an organization is 0 to 3"},
        ErrorCase{"NotANumber", {"--private", kPerson, "--style", "formal"}, 2,
                  "--style takes 0 to 1"},
        ErrorCase{"MissingValue", {"--organization"}, 2, "--organization needs a value"},
        ErrorCase{"UnknownOption", {"--private", kPerson, "--colour", "red"}, 2,
                  "unknown option --colour"},
        ErrorCase{"KixSvgWithoutFile", {"--private", kPerson, "--kix-svg"}, 2,
                  "--kix-svg needs a value"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// With --kix-svg the KIX line is drawn into the file instead of printed, so out ends after the
// address lines.
TEST_F(VelorinDbAddressTest, KixSvgHoldsTheBarsOfTheKixLine) {
  const fs::path svg = scratch_->path() / "kix.svg";
  const Result result = Run({"--organization", kOrganization, "--contact", kFirstContact,
                             "--kix-svg", svg.string()});
  EXPECT_EQ(result.err, "");
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Café Noord BV\n"
            "T.a.v. mevrouw A. Aalders\n"
            "Hoofdstraat 12A\n"
            "1234 AB  Amsterdam\n");
  // The bars read back from the drawing must match the bars computed directly from "1234AB12XA",
  // the same code that ChosenContactAndKix prints as text.
  const auto bars = kix_test::SvgBarKinds(kix_test::ReadSvgBars(data_test::ReadBytes(svg)));
  EXPECT_EQ(kix_test::BarLetters(bars),
            kix_test::BarLetters(output::KixBarsOfText("1234AB12XA").bars));
}

struct SvgRefusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const SvgRefusal& c, std::ostream* os) { *os << c.name; }

class VelorinDbKixSvgRefusalTest : public VelorinDbAddressTest,
                                   public ::testing::WithParamInterface<SvgRefusal> {};

// A code without a barcode is refused before anything is written: an earlier
// drawing under that name stays as it was.
TEST_P(VelorinDbKixSvgRefusalTest, LeavesTheFileAsItWas) {
  // Named per case, so the two refusals never share a file.
  const fs::path svg = scratch_->path() / (std::string(GetParam().name) + ".svg");
  // Seeded content that the refused run must leave untouched.
  data_test::WriteBytes(svg, "earlier drawing");
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--kix-svg", svg.string()});
  const Result result = Run(args);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  // err has to name the file and say that nothing was written to it, besides giving the reason.
  EXPECT_NE(result.err.find("nothing written to " + svg.string()), std::string::npos)
      << result.err;
  EXPECT_EQ(data_test::ReadBytes(svg), "earlier drawing");
}

// The second case fails on the space in "3456CD12Xa b", which comes from the house number "12-a
// b".
INSTANTIATE_TEST_SUITE_P(
    Refusals, VelorinDbKixSvgRefusalTest,
    ::testing::Values(
        // No address and no country: the KIX code is empty.
        SvgRefusal{"NoKixCode", {"--organization", kOtherOrganization}, "has no KIX code"},
        SvgRefusal{"CharacterWithoutBars",
                   {"--private", kOddNumberPerson},
                   "the KIX code \"3456CD12Xa b\" holds \" \", which has no barcode"}),
    [](const ::testing::TestParamInfo<SvgRefusal>& info) { return info.param.name; });

// The command reports that it cannot write and creates no folder for the drawing.
TEST_F(VelorinDbAddressTest, KixSvgInAMissingFolderIsReported) {
  const fs::path svg = scratch_->path() / "no such folder" / "kix.svg";
  const Result result = Run({"--private", kPerson, "--kix-svg", svg.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("cannot write " + svg.string()), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(svg.parent_path()));
}

// A database folder that does not exist gives status 1, and the command must not create it.
TEST_F(VelorinDbAddressTest, MissingDatabaseIsReportedAndNotMade) {
  const std::string missing = (scratch_->path() / "nothing").string();
  std::ostringstream out, err;
  EXPECT_EQ(velorin_db::RunVelorinDb({"address", missing, "--settings", Settings(),
                                      "--private", kPerson},
                                     out, err),
            1);
  EXPECT_NE(err.str().find("no database folder"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(missing));
}

// The damaged file is named, with the engine's own message after it.
TEST_F(VelorinDbAddressTest, DamagedTableGivesTheEngineMessage) {
  // The copies go to a folder of their own, so damaging one leaves the shared database intact. The
  // folder is removed when the test ends.
  data_test::ScratchFolder damaged;
  for (const char* name : {"vrTable1.dbf", "vrTable2.dbf", "vrTable3.dbf", "vrTable4.dbf"}) {
    fs::copy_file(fs::path(Database()) / name, damaged / name);
  }
  // Only the organization table is damaged, yet the request is for a private person: the error
  // must still name vrTable2.dbf.
  data_test::WriteBytes(damaged / "vrTable2.dbf", "not a table");
  std::ostringstream out, err;
  EXPECT_EQ(velorin_db::RunVelorinDb({"address", damaged.path().string(), "--settings",
                                      Settings(), "--private", kPerson},
                                     out, err),
            1);
  // rfind from position 0 checks a prefix: the message starts with the program name and the
  // damaged file.
  EXPECT_EQ(err.str().rfind("velorin-db: The table file " + (damaged / "vrTable2.dbf").string(), 0),
            0u)
      << err.str();
  // The engine's message follows on a line of its own, and err must hold no carriage return.
  EXPECT_NE(err.str().find("\nDataset error: Error # 210 "), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\r'), std::string::npos);
}

// The scratch root is passed as --settings. It holds no system01.ini, and the error must name that
// file.
TEST_F(VelorinDbAddressTest, MissingSettingsAreReported) {
  std::ostringstream out, err;
  EXPECT_EQ(velorin_db::RunVelorinDb({"address", Database(), "--settings",
                                      scratch_->path().string(), "--private", kPerson},
                                     out, err),
            1);
  EXPECT_NE(err.str().find("system01.ini"), std::string::npos) << err.str();
}

// An address-book table whose index lost its tags: check says so, and
// reindex --schema addressbook rebuilds it from the tags the schema gives.
TEST_F(VelorinDbAddressTest, ReindexFromTheSchemaRestoresLostTags) {
  // Copies of the organization table with its .dbt and .mdx, so rebuilding the index never touches
  // the shared database.
  const fs::path folder = scratch_->path() / "schema";
  fs::create_directories(folder);
  for (const char* name : {"vrTable2.dbf", "vrTable2.dbt", "vrTable2.mdx"}) {
    fs::copy_file(fs::path(Database()) / name, folder / name);
  }
  const std::string table = (folder / "vrTable2.dbf").string();
  // Joins out and err into one text, so each step can be checked against whatever the tool said.
  auto tool = [](std::vector<std::string> args, std::string* said) {
    std::ostringstream out, err;
    const int status = velorin_db::RunVelorinDb(args, out, err);
    *said = out.str() + err.str();
    return status;
  };
  std::string said;
  // One tag left of four.
  std::ofstream(folder / "one.txt") << "INDEX01,F,F,UPPER(o_a_id + o_name_1)\n\n";
  ASSERT_EQ(tool({"reindex", table, (folder / "one.txt").string()}, &said), 0) << said;
  // check fails with 1 and names the first missing tag from the address-book schema.
  EXPECT_EQ(tool({"check", table}, &said), 1);
  EXPECT_NE(said.find("Tag INDEX02 is missing (the address-book table vrTable2.dbf has it)"),
            std::string::npos)
      << said;
  // No index at all.
  fs::remove(folder / "vrTable2.mdx");
  // With the index file gone, a reindex that gets no tag list fails with 1. With --schema
  // addressbook it rebuilds all four tags from the schema.
  EXPECT_EQ(tool({"reindex", table}, &said), 1);
  EXPECT_EQ(tool({"reindex", "--schema", "addressbook", table}, &said), 0) << said;
  // The two records are the two organizations appended in SetUpTestSuite.
  EXPECT_EQ(said, "reindexed: 4 tags, 2 records\n");
  EXPECT_EQ(tool({"check", table}, &said), 0) << said;
  EXPECT_EQ(said, "ok: 4 tags, 2 records\n");

  // An unknown schema name is an argument error, status 2.
  EXPECT_EQ(tool({"reindex", "--schema", "other", table}, &said), 2);
  // plain.dbf has the same contents and, like vrTable2.dbf before its rebuild, no index. Only the
  // name differs, and the addressbook schema still refuses it with status 1.
  fs::copy_file(folder / "vrTable2.dbf", folder / "plain.dbf");
  fs::copy_file(folder / "vrTable2.dbt", folder / "plain.dbt");
  EXPECT_EQ(tool({"reindex", "--schema", "addressbook", (folder / "plain.dbf").string()}, &said),
            1);
  EXPECT_NE(said.find("is not an address-book table"), std::string::npos) << said;
}

}  // namespace
