// velorin-db: its commands, their output and exit statuses.

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "tests/engine/dbf/dbf_test_support.h"
#include "tools/velorin_db/command.h"

namespace {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::WriteBytes;

// One run of the tool: its exit status and what it wrote to each stream.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in-process with string streams, so tests see the exact output without starting
// a program.
Result RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = velorin_db::RunVelorinDb(args, out, err);
  return {status, out.str(), err.str()};
}

void WriteText(const std::string& path, const std::string& text) {
  // Writes the text's bytes unchanged, with no newline translation.
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

class VelorinDbTest : public ::testing::Test {
 protected:
  // A table with every type, two live records and a deleted one.
  std::string MakeSampleTable() {
    std::string table = dir_.File("sample.dbf");
    // The # line is not a field. The record length 45 checked later is the delete flag plus the
    // widths 12, 5, 8, 8, 1 and 10.
    WriteText(dir_.File("fields.txt"),
              "# sample\nname,C,12,0\nqty,N,5,0\nprice,N,8,2\nborn,D,8,0\nok,L,1,0\nnotes,M,10,0\n");
    Result r = RunTool({"create", table, dir_.File("fields.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    engine::Engine eng;
    // Dates below are given day-month-year to match this format; dump writes them back
    // year-month-day.
    eng.SetShortDateFormat("dd-MM-yyyy");
    eng.USE(table + " EXCLUSIVE");
    auto put = [&](const char* name, const char* qty, const char* price, const char* born,
                   const char* ok, const char* notes) {
      // Each record starts from a cleared buffer before its fields are set and it is appended.
      eng.ClearRecord();
      eng.PutField("name", name);
      eng.PutField("qty", qty);
      eng.PutField("price", price);
      eng.PutField("born", born);
      eng.PutField("ok", ok);
      eng.PutField("notes", notes);
      eng.AppendRec();
    };
    // The name holds a single non-ASCII byte, and the memo holds CR LF, a comma and quotes, to
    // test dump's encoding and CSV quoting.
    put("Ren\xE9", "3", "1.5", "07-03-1961", "T", "two\r\nlines, \"quoted\"");
    put("gone", "1", "0", "", "F", "");
    // Marks the record just appended, the second one, as deleted; it stays in the file and is
    // still counted.
    eng.DeleteRec();
    // qty has six digits in a width-5 field, which dump shows as asterisks.
    put("Zo\xEB", "123456", "-2", "29-02-2024", "F", "");
    return table;
  }

  ScratchDir dir_;
};

TEST_F(VelorinDbTest, CreateWritesTheTableAndRefusesToOverwrite) {
  // Blank lines and spaces around values are skipped, and the lower-case type c is accepted.
  // Record length 59 is 1 + 38 + 20.
  WriteText(dir_.File("f.txt"), "a_id,C,38,0\n\n  a_name , c , 20 , 0 \n");
  // A name without an extension gets .DBF added, as the reported path shows.
  Result r = RunTool({"create", dir_.File("book"), dir_.File("f.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Created " + dir_.File("book.DBF") + ": 2 fields, record length 59\n");
  auto bytes = ReadBytes(dir_.File("book.DBF"));
  EXPECT_EQ(bytes.size(), 98u);

  // An existing file is refused with status 1 unless --force is given.
  r = RunTool({"create", dir_.File("book.DBF"), dir_.File("f.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("use --force"), std::string::npos);
  r = RunTool({"create", "--force", dir_.File("book.DBF"), dir_.File("f.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
}

// Paths are opened as paths: folder and file names that hold the words of
// the USE command's options name the files they name.
TEST_F(VelorinDbTest, TablesInFoldersNamedLikeUseOptions) {
  WriteText(dir_.File("f.txt"), "a_id,C,38,0\na_name,C,20,0\n");
  // Tag list for reindex; tags prints it back unchanged, including the trailing blank line.
  WriteText(dir_.File("tags.txt"), "BYNAME,F,F,a_name\n\n");
  for (const std::string folder : {"a alias b", "x ALIAS y EXCLUSIVE", "exclusive"}) {
    SCOPED_TRACE(folder);
    std::filesystem::create_directories(dir_.File(folder));
    const std::string table = dir_.File(folder + "/t exclusive");
    Result r = RunTool({"create", table, dir_.File("f.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Created " + table + ".DBF: 2 fields, record length 59\n");
    r = RunTool({"reindex", table + ".DBF", dir_.File("tags.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(RunTool({"tags", table + ".DBF"}).out, "BYNAME,F,F,a_name\n\n");
    EXPECT_EQ(RunTool({"count", table + ".DBF"}).out, "0\n");
    // An empty table dumps only its header row, which starts with the _DELETED column.
    EXPECT_EQ(RunTool({"dump", table + ".DBF"}).out, "_DELETED,A_ID,A_NAME\n");
  }
  // Nothing was made beside the folders.
  std::set<std::string> names;
  // Listing the scratch folder shows that no file was created from a misread part of a path.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"a alias b", "x ALIAS y EXCLUSIVE", "exclusive",
                                          "f.txt", "tags.txt"}));
}

TEST_F(VelorinDbTest, CreateReportsBadFieldLists) {
  struct Case { std::string list; std::string message; };
  // The first three messages come from the tool's own reading of the list, with file and line. The
  // other two, including an empty list, come from the engine.
  const Case cases[] = {
      {"name,C,10\n", "f.txt:1: expected name,type,width,decimals"},
      {"ok,C,1,0\nname,CC,10,0\n", "f.txt:2: the type must be one letter"},
      {"name,C,ten,0\n", "f.txt:1: width and decimals must be whole numbers"},
      {"name,X,10,0\n", "Error # 211 (Invalid database field type encountered)"},
      {"", "Error # 211"},
  };
  for (const auto& c : cases) {
    WriteText(dir_.File("f.txt"), c.list);
    Result r = RunTool({"create", dir_.File("t.dbf"), dir_.File("f.txt")});
    EXPECT_EQ(r.status, 1) << c.list;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // A field list that does not exist also exits with 1.
  Result r = RunTool({"create", dir_.File("t.dbf"), dir_.File("missing.txt")});
  EXPECT_EQ(r.status, 1);
}

TEST_F(VelorinDbTest, DumpIsCsvInUtf8WithMemosAndDeletedMarks) {
  std::string table = MakeSampleTable();
  Result r = RunTool({"dump", table});
  ASSERT_EQ(r.status, 0) << r.err;
  // Deleted rows are marked *, the single non-ASCII byte becomes UTF-8, and numbers keep their
  // decimals. Dates are year-month-day, and the memo is quoted with its inner quotes doubled.
  EXPECT_EQ(r.out,
            "_DELETED,NAME,QTY,PRICE,BORN,OK,NOTES\n"
            ",Ren\xC3\xA9,3,1.50,1961-03-07,T,\"two\r\nlines, \"\"quoted\"\"\"\n"
            "*,gone,1,0.00,,F,\n"
            ",Zo\xC3\xAB,*****,-2.00,2024-02-29,F,\n");
}

TEST_F(VelorinDbTest, CountAndInfo) {
  std::string table = MakeSampleTable();
  EXPECT_EQ(RunTool({"count", table}).out, "3\n");
  // --live leaves out the deleted record.
  EXPECT_EQ(RunTool({"count", "--live", table}).out, "2\n");
  Result r = RunTool({"info", table});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Version:          0x8B (dBASE IV with memo)"), std::string::npos);
  EXPECT_NE(r.out.find("Records:          3\n"), std::string::npos);
  EXPECT_NE(r.out.find("Record length:    45\n"), std::string::npos);
  // NOTES starts at offset 35: the delete flag plus the first five widths, 1 + 12 + 5 + 8 + 8 + 1.
  EXPECT_NE(r.out.find("    6  NOTES       M Memo        10   0     35"), std::string::npos) << r.out;

  // A header that disagrees with the file is shown.
  auto b = ReadBytes(table);
  // Writes 1 into the record count at header offset 4, while three records stay in the file.
  dbf_test::PutU32(b, 4, 1);
  WriteBytes(table, b);
  r = RunTool({"info", table});
  EXPECT_NE(r.out.find("Records:          1 in the header, 3 in the file"), std::string::npos);
}

TEST_F(VelorinDbTest, BadArgumentsExitWith2) {
  // A missing or unknown command, a wrong number of arguments or an unknown option each exit with
  // 2 and write to the error stream.
  const std::vector<std::vector<std::string>> bad = {
      {}, {"frobnicate"}, {"dump"}, {"dump", "a", "b"}, {"count", "--fast", "t"},
      {"create", "t.dbf"}, {"info"},
  };
  for (const auto& args : bad) {
    Result r = RunTool(args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(r.err.empty());
  }
  // help exits with 0, and its usage text lists dump's --ansi option.
  Result help = RunTool({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("dump [--ansi]"), std::string::npos);
}

TEST_F(VelorinDbTest, DamagedAndMissingFilesExitWith1) {
  WriteText(dir_.File("junk.dbf"), "this is not a table at all, just some text");
  Result r = RunTool({"dump", dir_.File("junk.dbf")});
  EXPECT_EQ(r.status, 1);
  // The error line carries the tool's prefix, the engine error number and text, the path and the
  // failing step.
  EXPECT_EQ(r.err, "velorin-db: Error # 210 (Not a dBASE data file)\n" + dir_.File("junk.dbf") +
                       " is not a dBASE database.(Invalid version byte)+ [USE/OpenDBF]\n");
  r = RunTool({"count", dir_.File("none.dbf")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error # 2 (File not found)"), std::string::npos);

  // A memo that runs past the end of the memo file.
  std::string table = MakeSampleTable();
  auto memo = ReadBytes(dir_.File("sample.dbt"));
  // Cutting the memo file short makes dump stop with an engine error and status 1.
  memo.resize(520);
  WriteBytes(dir_.File("sample.dbt"), memo);
  r = RunTool({"dump", table});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error # 1003"), std::string::npos) << r.err;
}

TEST_F(VelorinDbTest, TheProgramItself) {
  std::string table = MakeSampleTable();
  // Runs the built binary through the shell, to check that its real exit status and output match
  // the in-process runs.
  std::string program = std::string(VELORIN_BINARY_DIR) + "/bin/velorin-db";
  std::string out = dir_.File("out.txt");
  int status = std::system((program + " count '" + table + "' > '" + out + "' 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto text = ReadBytes(out);
  EXPECT_EQ(std::string(text.begin(), text.end()), "3\n");
  // With no arguments the program exits with 2, as in-process.
  status = std::system((program + " > /dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
