// velorin-db import and export, run in-process: exit codes, what is made in
// the database folder, and the report on standard output.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/data/data_test_support.h"
#include "tests/exchange/fixture_file.h"
#include "tools/velorin_db/command.h"

namespace {

namespace fs = std::filesystem;

// What one in-process run gives back: the exit status RunVelorinDb returns and all it wrote to its
// two streams, so a test can check the report and, on failure, print the error text.
struct Result {
  int status;
  std::string out, err;
};

// String streams stand in for standard output and error, so nothing is printed and each call
// starts with empty text; the arguments go to the command unchanged, the command name first.
Result VelorinDb(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = velorin_db::RunVelorinDb(args, out, err);
  return {status, out.str(), err.str()};
}

// Each test gets its own scratch folder; Db names a "db" folder inside it that tests expect to
// stay absent after failed or dry-run imports, and File names other files beside it.
class VelorinDbExchange : public ::testing::Test {
 protected:
  std::string Db() const { return (scratch_.path() / "db").string(); }
  std::string File(const std::string& name) const { return (scratch_.path() / name).string(); }
  data_test::ScratchFolder scratch_;
};

TEST_F(VelorinDbExchange, ImportMakesTablesAndBookThenExportWritesThem) {
  const std::string cards = exchange_test::FixturePath("three_addresses.vcf");
  // The first import into a folder without a database must create the tables and the named book,
  // and report a note for card 1.
  const Result first = VelorinDb({"import", Db(), cards, "--book", "Leveranciers"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("Address book created."), std::string::npos);
  EXPECT_NE(first.out.find("Organizations added: 1"), std::string::npos);
  EXPECT_NE(first.out.find("card 1: note: "), std::string::npos) << first.out;
  EXPECT_TRUE(fs::exists(fs::path(Db()) / "vrTable4.dbf"));

  // The same file again with "skip": the organization already stored is counted as a duplicate
  // instead of being added twice.
  const Result again = VelorinDb({"import", Db(), cards, "--book", "Leveranciers", "--on-duplicate", "skip"});
  ASSERT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("Duplicates skipped: 1"), std::string::npos);
  EXPECT_EQ(again.out.find("duplicate, skipped"), std::string::npos);  // counted, not listed

  // The book is named in lower case here yet found, so the book lookup ignores case; only the one
  // organization is exported.
  const Result exported = VelorinDb({"export", Db(), "--book", "leveranciers", File("out.vcf")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "1 records (0 contact persons) written to " + File("out.vcf") + "\n");
  const std::string text = data_test::ReadBytes(File("out.vcf"));
  // The vCard lines end in CR LF, and a comma inside a street value is escaped with a backslash.
  EXPECT_NE(text.find("ORG:Jansen Installatie\r\n"), std::string::npos);
  EXPECT_NE(text.find("Hoofdstraat\\, hoek Kerkweg 5"), std::string::npos);

  const Result all = VelorinDb({"export", Db(), "--all", File("all.txt"), "--format", "csv"});
  ASSERT_EQ(all.status, 0) << all.err;
  // The CSV of all tables must start with the UTF-8 byte order mark and then a header whose first
  // column is o_name_1; rfind at position 0 checks only the start.
  EXPECT_EQ(data_test::ReadBytes(File("all.txt")).rfind("\xEF\xBB\xBFo_name_1,", 0), 0u);
}

// A file that does not exist, a .vcf holding no cards and a CSV whose columns are not known: each
// gives status 1, and the database folder is checked after every run, so no run may create it.
TEST_F(VelorinDbExchange, UnreadableFilesStoreNothing) {
  data_test::WriteBytes(File("empty.vcf"), "no cards here\n");
  data_test::WriteBytes(File("unknown.csv"), "Foo;Bar\n1;2\n");
  for (const std::string& file : {File("missing.vcf"), File("empty.vcf"), File("unknown.csv")}) {
    const Result result = VelorinDb({"import", Db(), file, "--book", "X"});
    EXPECT_EQ(result.status, 1) << file;
    EXPECT_FALSE(fs::exists(Db())) << file;
  }
  EXPECT_NE(VelorinDb({"import", Db(), File("unknown.csv"), "--book", "X"}).err.find("Foo=pp_ln"),
            std::string::npos);
}

TEST_F(VelorinDbExchange, DryRunWritesNothingAndMappingFileMapsColumns) {
  // A dry run with a mapping file still reports what it would add, here one private person, but
  // must not create the database folder.
  const Result dry = VelorinDb({"import", Db(), exchange_test::FixturePath("club.csv"), "--book", "Leden",
                          "--mapping", exchange_test::FixturePath("club.mapping"), "--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("Private persons added: 1"), std::string::npos);
  EXPECT_FALSE(fs::exists(Db()));
}

TEST_F(VelorinDbExchange, ArgumentErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {"import", Db(), "a.vcf"},                                  // no book
      {"import", Db(), "a.dat", "--book", "X"},                   // no format
      {"import", Db(), "a.vcf", "--book", "X", "--on-duplicate", "keep"},
      {"export", Db(), File("x.vcf")},                            // neither --book nor --all
      {"export", Db(), "--all", "--book", "X", File("x.vcf")},
  };
  // Status 2, not the 1 that a missing file gives, although none of these files exist: the
  // arguments are rejected before any file is read.
  for (const auto& args : bad) EXPECT_EQ(VelorinDb(args).status, 2) << args[3];
  // Valid arguments on an empty folder fail as a run, with status 1, not as an argument error.
  EXPECT_EQ(VelorinDb({"export", Db(), "--all", File("x.vcf")}).status, 1);  // no tables
}

}  // namespace
