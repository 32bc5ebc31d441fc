// velorin-db labels and envelope over real tables, run in-process: the
// book's organizations in the window's order with their default contacts,
// --for and --start honoured, the PDF read back with poppler's tools, and
// every error a clear message with the exit status of the other commands
// and no file left behind.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "engine/engine.h"
#include "platform/profile_file.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"
#include "settings/language.h"
#include "settings/print_formats.h"
#include "settings/settings_files.h"
#include "tests/data/data_test_support.h"
#include "tests/print/pdf_pages.h"
#include "tools/velorin_db/command.h"

namespace {

namespace fs = std::filesystem;

// Fixed record ids shared by the setup and the tests: two address books, four organizations and
// one private person. The tests pass them to --organization and --private.
constexpr const char* kBook = "{0B000000-0000-4000-8000-000000000001}";
constexpr const char* kOtherBook = "{0B000000-0000-4000-8000-000000000002}";
constexpr const char* kCafe = "{0A000000-0000-4000-8000-000000000001}";
constexpr const char* kBrussels = "{0A000000-0000-4000-8000-000000000002}";
constexpr const char* kAmstel = "{0A000000-0000-4000-8000-000000000003}";
constexpr const char* kElsewhere = "{0A000000-0000-4000-8000-000000000004}";
constexpr const char* kPerson = "{0D000000-0000-4000-8000-000000000001}";

// Builds one scratch database and settings folder for the whole suite and runs velorin-db commands
// against it in-process. No test changes the tables, so the tests may run in any order.
class VelorinDbPrintTest : public ::testing::Test {
 protected:
  // Runs once, before any of the suite's tests. Settings are written first, then the data module
  // is created and every record is appended through its four tables: books, organizations,
  // contacts and private persons.
  static void SetUpTestSuite() {
    // The folder lives until TearDownTestSuite frees it. The per-user configuration location set
    // next points inside it, and so does the settings folder.
    scratch_ = new data_test::ScratchFolder;
    ::setenv("XDG_CONFIG_HOME", (scratch_->path() / "config").c_str(), 1);
    SettingsFiles files{scratch_->path() / "settings"};
    fs::create_directories(files.folder);
    // Default settings for the Dutch language. As the default-settings tests show, this makes NL
    // the default country. NL's attention prefix T.a.v. opens the contact line expected on labels
    // and envelopes.
    WriteDefaultSettings(files, kDutch, files.folder);
    // Adds a country section BE that holds only its name, so the Brussels label can show Belgium.
    // Its other layout keys are absent.
    platform::WriteString(files.System02(), "BE", "1", "Belgium");
    // Key 1 of section 8 in the general file holds the sender line, which the envelope test
    // expects on the envelope.
    platform::WriteString(files.System01(), "8", "1", "Velorin BV, Postbus 12, 1000 AA Amsterdam");

    engine::Engine engine;
    platform::ScriptedDialogService dialogs;
    std::unique_ptr<data::TfrmDM> dm;
    // A non-empty returned message makes this ASSERT return from the setup before any record is
    // appended, and the tests then fail on empty tables.
    ASSERT_EQ(data::CreateDataModule(dm, engine, dialogs, Database(), kDutch), "");
    using data_test::AppendRecord;
    // Books are matched by name without regard to case: tests ask for both klanten and Klanten.
    AppendRecord(dm->TzDbf1, {{"a_id", kBook}, {"a_name", "Klanten"}});
    AppendRecord(dm->TzDbf1, {{"a_id", kOtherBook}, {"a_name", "Leveranciers"}});
    // Appended out of name order: labels follow the book's order by name.
    AppendRecord(dm->TzDbf2, {{"o_id", kCafe}, {"o_a_id", kBook}, {"o_name_1", "Café Noord BV"},
                              {"o_pa_s", "Hoofdstraat"}, {"o_pa_n", "12"}, {"o_pa_a", "A"},
                              {"o_pa_pc", "1234 AB"}, {"o_pa_pl", "Amsterdam"}, {"o_c", "NL"}});
    // Fills the o_ma_ address fields rather than the o_pa_ ones, with country BE. The labels test
    // expects Belgium on this foreign address.
    AppendRecord(dm->TzDbf2, {{"o_id", kBrussels}, {"o_a_id", kBook},
                              {"o_name_1", "Brussels Trading"}, {"o_ma_s", "Rue Neuve"},
                              {"o_ma_n", "5"}, {"o_ma_pc", "1000"}, {"o_ma_pl", "Bruxelles"},
                              {"o_c", "BE"}});
    // By name this sorts first. Amstel, Brussels, Café is the order the labels test checks,
    // although the records were appended as Café, Brussels, Amstel.
    AppendRecord(dm->TzDbf2, {{"o_id", kAmstel}, {"o_a_id", kBook}, {"o_name_1", "Amstel Druk"},
                              {"o_pa_s", "Kade"}, {"o_pa_n", "3"}, {"o_pa_pc", "1011 AA"},
                              {"o_pa_pl", "Amsterdam"}, {"o_c", "NL"}});
    // Belongs to the other book, so no Klanten label may show it.
    AppendRecord(dm->TzDbf2, {{"o_id", kElsewhere}, {"o_a_id", kOtherBook},
                              {"o_name_1", "Andere Boek BV"}, {"o_pa_s", "Weg"},
                              {"o_pa_pc", "9999 ZZ"}, {"o_pa_pl", "Ergens"}, {"o_c", "NL"}});
    // A second contact of the café, with no c_standard. The labels test expects its last name to
    // be absent.
    AppendRecord(dm->TzDbf3, {{"c_id", "{0C000000-0000-4000-8000-000000000001}"},
                              {"c_o_id", kCafe}, {"c_greet", "2Mevrouw"}, {"c_init", "A."},
                              {"c_ln", "Aalders"}});
    // The café's contact with c_standard T. It is expected on the café's label and envelope as
    // T.a.v. de heer J. Jansen.
    AppendRecord(dm->TzDbf3, {{"c_id", "{0C000000-0000-4000-8000-000000000002}"},
                              {"c_o_id", kCafe}, {"c_greet", "1De heer"}, {"c_init", "J."},
                              {"c_ln", "Jansen"}, {"c_standard", "T"}});
    // A private person in the same book. The labels command leaves it out, while envelope
    // --private prints its Kerkstraat 7 address.
    AppendRecord(dm->TzDbf4, {{"pp_id", kPerson}, {"pp_a_id", kBook}, {"pp_init", "A."},
                              {"pp_ln", "Vries"}, {"pp_s", "Kerkstraat"}, {"pp_n", "7"},
                              {"pp_pc", "3456 CD"}, {"pp_pl", "Utrecht"}, {"pp_c", "NL"}});
  }
  // Frees the suite's scratch folder and removes the XDG_CONFIG_HOME override set in
  // SetUpTestSuite.
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
    ::unsetenv("XDG_CONFIG_HOME");
  }

  // Every command takes the database folder as a positional argument. The mistakes test appends
  // -missing to it to get a folder that does not exist.
  static std::string Database() { return (scratch_->path() / "db").string(); }
  static std::string Settings() { return (scratch_->path() / "settings").string(); }
  // PDFs are written straight into the scratch folder's root, which the mistakes test scans for
  // leftover .partial files.
  std::string Pdf(const std::string& name) const {
    return (scratch_->path() / (name + ".pdf")).string();
  }

  // Exit status, plus everything the command wrote to its output and error streams.
  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  // Appends --settings with the scratch settings folder after the caller's arguments. It then runs
  // the command in-process with string streams in place of stdout and stderr, so the tests can
  // compare exact messages.
  static Result Run(std::vector<std::string> args) {
    args.push_back("--settings");
    args.push_back(Settings());
    std::ostringstream out, err;
    const int status = velorin_db::RunVelorinDb(args, out, err);
    return {status, out.str(), err.str()};
  }

  static data_test::ScratchFolder* scratch_;
};

data_test::ScratchFolder* VelorinDbPrintTest::scratch_ = nullptr;

// On sheet a4-2x4, --start 3 skips the first two positions, so the three Klanten organizations
// fill positions 3 to 5 and still fit on one page. --kix must embed a font whose name contains
// KIX.
TEST_F(VelorinDbPrintTest, LabelsOfABookInItsOrderWithDefaultContacts) {
  const std::string pdf = Pdf("klanten");
  const Result r = Run({"labels", Database(), "--book", "klanten", "--sheet", "a4-2x4", "--pdf",
                        pdf, "--start", "3", "--kix"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3 labels on 1 page written to " + pdf + "\n");
  EXPECT_EQ(pdf_test::PageCount(pdf), 1);
  EXPECT_NE(pdf_test::Fonts(pdf).find("KIX"), std::string::npos);

  // The position of each name in the drawn text gives the print order: Amstel before Brussels
  // before Café, which is the order by name. Only the contact with c_standard set may appear.
  const std::string text = pdf_test::DrawnText(pdf);
  const size_t amstel = text.find("Amstel Druk");
  const size_t brussels = text.find("Brussels Trading");
  const size_t cafe = text.find("Café Noord BV");
  ASSERT_NE(amstel, std::string::npos) << text;
  ASSERT_NE(brussels, std::string::npos);
  ASSERT_NE(cafe, std::string::npos);
  EXPECT_LT(amstel, brussels);
  EXPECT_LT(brussels, cafe);
  EXPECT_NE(text.find("T.a.v. de heer J. Jansen"), std::string::npos) << "the default contact";
  EXPECT_EQ(text.find("Aalders"), std::string::npos);
  EXPECT_NE(text.find("Belgium"), std::string::npos) << "a foreign address has its country";
  EXPECT_EQ(text.find("Andere Boek"), std::string::npos) << "another book's";
  EXPECT_EQ(text.find("Vries"), std::string::npos) << "organizations only";

  // Labels 1 and 2 of the sheet stay blank: the first text is on row 2.
  const pdf_test::PixelScale scale{150};
  // Renders page 1 at 150 dpi, with the rectangles given in millimetres of the 210 mm wide page.
  // The top 74 mm, the first row of two labels, must hold no ink, while the left half of the
  // second row, where label 3 sits, must.
  const QImage page = pdf_test::RenderPage(pdf, 1, scale.dpi);
  EXPECT_TRUE(pdf_test::InkBox(page, scale.Rect(0, 0, 210, 74)).isNull());
  EXPECT_FALSE(pdf_test::InkBox(page, scale.Rect(0, 74, 105, 74)).isNull());
}

// --for takes a condition over organization fields. o_c = 'BE' leaves only Brussels Trading, and
// --copies 2 prints it twice, which is why the count is 2 labels.
TEST_F(VelorinDbPrintTest, ForSelectsOrganizations) {
  const std::string pdf = Pdf("for");
  const Result r = Run({"labels", Database(), "--book", "Klanten", "--for", "o_c = 'BE'",
                        "--sheet", "a4-3x7", "--pdf", pdf, "--copies", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2 labels on 1 page written to " + pdf + "\n");
  const std::string text = pdf_test::Text(pdf);
  EXPECT_NE(text.find("Brussels Trading"), std::string::npos);
  EXPECT_EQ(text.find("Amstel"), std::string::npos);

  // A condition that matches nothing is an error with status 1 that names both the book and the
  // condition, and no PDF is created.
  const Result none = Run({"labels", Database(), "--book", "Klanten", "--for", "o_c = 'DE'",
                           "--sheet", "a4-3x7", "--pdf", Pdf("none")});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "velorin-db: no organizations in book Klanten for which o_c = 'DE' holds\n");
  EXPECT_FALSE(fs::exists(Pdf("none")));
}

// --format is matched without regard to case and is echoed in lower case in the output line.
TEST_F(VelorinDbPrintTest, EnvelopeOfOneRecordWithTheSenderLine) {
  const std::string pdf = Pdf("envelope");
  const Result r = Run({"envelope", Database(), "--organization", kCafe, "--format",
                        "DL-window", "--pdf", pdf, "--kix"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "envelope dl-window written to " + pdf + "\n");
  const std::string text = pdf_test::Text(pdf);
  // Expects the sender line from the settings, the organization, its default contact, and the
  // street with number and addition joined as Hoofdstraat 12A.
  for (const char* line : {"Velorin BV, Postbus 12, 1000 AA Amsterdam", "Café Noord BV",
                           "T.a.v. de heer J. Jansen", "Hoofdstraat 12A"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  }
  // Writes over the same PDF path with a private person's envelope in c6 format, taking the
  // address from the person record.
  const Result person =
      Run({"envelope", Database(), "--private", kPerson, "--format", "c6", "--pdf", pdf});
  EXPECT_EQ(person.status, 0) << person.err;
  EXPECT_NE(pdf_test::Text(pdf).find("Kerkstraat 7"), std::string::npos);
}

// Writes a formats file with one valid sheet and one that is too tall: 9 rows of 36 mm end at 324
// mm on a 297 mm page. --list still succeeds, naming the built-in and file formats and reporting
// the refused one on the error stream. Asking for the refused sheet by name fails with status 1.
TEST_F(VelorinDbPrintTest, ListNamesEveryFormatAndTheRefusedOnes) {
  SettingsFiles files{Settings()};
  std::ofstream(FormatsFile(files))
      << "[Sheet a4-1x1]\nTopMargin=10\nLeftMargin=10\nLabelWidth=190\nLabelHeight=277\n"
         "HorizontalPitch=0\nVerticalPitch=0\nColumns=1\nRows=1\n"
         "[Sheet a4-3x9]\nTopMargin=0\nLeftMargin=0\nLabelWidth=70\nLabelHeight=36\n"
         "HorizontalPitch=70\nVerticalPitch=36\nColumns=3\nRows=9\n";
  const Result r = Run({"labels", "--list"});
  const Result refused = Run({"labels", Database(), "--book", "Klanten", "--sheet", "a4-3x9",
                              "--pdf", Pdf("refused")});
  // Removed right after the two runs, so the suite's other tests see only the built-in formats.
  fs::remove(FormatsFile(files));

  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Sheets:\n  a4-3x7  3 x 7 labels of 70 x 42.3 mm on 210 x 297 mm\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  a4-1x1  1 x 1 labels of 190 x 277 mm on 210 x 297 mm\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("Envelopes:\n  dl  220 x 110 mm, address 100 x 50 mm at 100, 45\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("  dl-window  220 x 110 mm, window 90 x 45 mm at 20, 50\n"),
            std::string::npos);
  // When listing, the refusal is prefixed with the file name and ends with (left out). The refused
  // labels run prints the same problem without either addition.
  EXPECT_EQ(r.err,
            "velorin-db: formats01.ini: sheet \"a4-3x9\": its rows end at 324 mm, beyond the "
            "page height of 297 mm (left out)\n");

  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "velorin-db: sheet \"a4-3x9\": its rows end at 324 mm, beyond the page height of "
            "297 mm\n");
}

// Each case must fail with its status, its given first error line and no PDF. Status 2 marks
// arguments that are incomplete, out of range or contradictory, and 1 marks cases that fail on
// what they name. For --start, the range 1 to 8 comes from the 8 positions of a4-2x4.
TEST_F(VelorinDbPrintTest, MistakesAreClearAndWriteNothing) {
  const std::string pdf = Pdf("mistake");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // the first line of the error stream
  };
  const std::string db = Database();
  // An empty message, as for the malformed --for condition, checks only that some error is
  // written.
  const std::vector<Case> cases = {
      {{"labels", db, "--book", "Klanten", "--sheet", "a4-9x9", "--pdf", pdf}, 1,
       "velorin-db: no sheet a4-9x9 (velorin-db labels --list shows the sheets)"},
      {{"labels", db, "--book", "Nobody", "--sheet", "a4-3x7", "--pdf", pdf}, 1,
       "velorin-db: no address book Nobody"},
      {{"labels", db, "--book", "Klanten", "--sheet", "a4-2x4", "--pdf", pdf, "--start", "9"}, 2,
       "velorin-db: --start takes 1 to 8 on sheet a4-2x4, not \"9\""},
      {{"labels", db, "--book", "Klanten", "--sheet", "a4-2x4"}, 2,
       "velorin-db: give the file with --pdf FILE"},
      {{"labels", db, "--sheet", "a4-2x4", "--pdf", pdf}, 2,
       "velorin-db: give the book with --book NAME"},
      {{"labels", db + "-missing", "--book", "Klanten", "--sheet", "a4-2x4", "--pdf", pdf}, 1,
       "velorin-db: no database folder " + db + "-missing"},
      {{"labels", db, "--book", "Klanten", "--sheet", "a4-2x4", "--pdf", pdf, "--for", "o_c ="},
       1, ""},
      {{"envelope", db, "--organization", "{00000000-0000-4000-8000-000000000000}", "--format",
        "dl", "--pdf", pdf},
       1, "velorin-db: no organization {00000000-0000-4000-8000-000000000000}"},
      {{"envelope", db, "--organization", kCafe, "--format", "b4", "--pdf", pdf}, 1,
       "velorin-db: no envelope b4 (velorin-db labels --list shows the envelopes)"},
      {{"envelope", db, "--organization", kCafe, "--private", kPerson, "--format", "dl", "--pdf",
        pdf},
       2, "velorin-db: give either --organization ID or --private ID"},
      {{"envelope", db, "--organization", kCafe, "--format", "dl", "--pdf",
        (scratch_->path() / "no-folder" / "x.pdf").string()},
       1, "velorin-db: no folder " + (scratch_->path() / "no-folder").string()},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << c.message << "\n" << r.err;
    if (!c.message.empty()) {
      // Only the first line is compared, so later lines of the error stream may add detail.
      EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.message);
    }
    // Every failure must write something to the error stream, including the case whose message is
    // not checked.
    EXPECT_FALSE(r.err.empty());
    // Every case uses the same PDF path, so a file left by any one case would fail all later
    // checks.
    EXPECT_FALSE(fs::exists(pdf)) << c.message;
  }
  // Nothing half-written is left beside the file either.
  for (const auto& entry : fs::directory_iterator(scratch_->path())) {
    // Any name in the scratch root that contains .partial fails the test, whichever case left it.
    EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
  }
}

}  // namespace
