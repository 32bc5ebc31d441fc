// Cross-checks with independent dBASE readers and writers from Debian:
// Perl's XBase module (libdbd-xbase-perl) and python3-dbf. A test is skipped
// only when its tool is not installed.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::ScratchDir;

// Runs the command with its output discarded; true only when the shell reports exit status 0.
bool ToolWorks(const std::string& command) {
  return std::system((command + " > /dev/null 2>&1").c_str()) == 0;
}

// Returns all the command prints on standard output; if the pipe cannot be opened it returns an
// empty string unchecked.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = pclose(pipe);
  // A non-zero exit fails the test, but the output is still returned for the comparison that
  // follows.
  EXPECT_EQ(status, 0) << command << "\n" << out;
  return out;
}

// Splits on the record character, then each record on the field character:
// "0\x1fAnna\x1e1\x1fBert\x1e" gives {{"0","Anna"},{"1","Bert"}}.
std::vector<std::vector<std::string>> Split(const std::string& text, char record, char field) {
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  // The loop stops at the end of the text, so a trailing record separator adds no empty row.
  while (start < text.size()) {
    size_t end = text.find(record, start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> row;
    std::string line = text.substr(start, end - start);
    size_t s = 0;
    for (;;) {
      size_t e = line.find(field, s);
      // An empty field between two separators is kept as "".
      row.push_back(line.substr(s, e == std::string::npos ? std::string::npos : e - s));
      if (e == std::string::npos) break;
      s = e + 1;
    }
    rows.push_back(row);
    start = end + 1;
  }
  return rows;
}

const char kXBaseCheck[] = "perl -MXBase -e 1";
const char kPython[] = "/usr/bin/python3";

// Prints every record as deleted flag and values, trailing blanks removed,
// fields separated by 0x1F and records by 0x1E.
const char kPerlDump[] =
    "perl -MXBase -e '"
    "my $t = XBase->new(shift) or die XBase->errstr;"
    "for my $i (0 .. $t->last_record) {"
    "  my ($del, @v) = $t->get_record($i);"
    "  print join(\"\\x1f\", ($del ? 1 : 0), map { my $x = defined $_ ? $_ : q(<undef>);"
    "    $x =~ s/\\s+$//; $x } @v), \"\\x1e\";"
    "}' ";

TEST(Oracle, XBaseReadsWhatTheEngineWrites) {
  if (!ToolWorks(kXBaseCheck)) GTEST_SKIP() << "Perl XBase (libdbd-xbase-perl) is not installed";
  ScratchDir dir;
  engine::Engine eng;
  // Dates below are given day-month-year in this format.
  eng.SetShortDateFormat("dd-MM-yyyy");
  std::string path = eng.CreateDBF(dir.File("ours.dbf"), {{"name", 'C', 12, 0},
                                                          {"qty", 'N', 5, 0},
                                                          {"price", 'N', 8, 2},
                                                          {"rate", 'F', 10, 3},
                                                          {"born", 'D', 8, 0},
                                                          {"ok", 'L', 1, 0},
                                                          {"notes", 'M', 10, 0}});
  eng.USE(path + " EXCLUSIVE");
  // Field texts as PutField takes them, the memo text, and whether to delete the record after
  // appending it.
  struct Row { const char *name, *qty, *price, *rate, *born, *ok; std::string notes; bool del; };
  const Row rows[] = {
      {"Anna", "5", "1.25", "0.125", "07-03-1961", "T", "first memo\r\nline two", false},
      {"Bert", "-12", "-3.5", "2.5", "", "F", "", true},
      {"Ren\xE9", "0", "0", "0", "29-02-2024", "F", std::string(700, 'x'), false},
      {"Dora", "99999", "99999.99", "-1.5", "31-12-1999", "T", "\xE9t\xE9", false},
  };
  for (const Row& r : rows) {
    eng.ClearRecord();
    eng.PutField("name", r.name);
    eng.PutField("qty", r.qty);
    eng.PutField("price", r.price);
    eng.PutField("rate", r.rate);
    eng.PutField("born", r.born);
    eng.PutField("ok", r.ok);
    eng.PutField("notes", r.notes);
    eng.AppendRec();
    // DeleteRec marks the record just appended.
    if (r.del) eng.DeleteRec();
  }
  // The table is closed before the tool reads it.
  eng.USE("");

  // The path is single-quoted for the shell.
  auto got = Split(Capture(std::string(kPerlDump) + "'" + path + "'"), '\x1e', '\x1f');
  // XBase gives the bytes as stored: code page 850 for the accented letters.
  const std::vector<std::vector<std::string>> want = {
      {"0", "Anna", "5", "1.25", "0.125", "19610307", "1", "first memo\r\nline two"},
      {"1", "Bert", "-12", "-3.5", "2.5", "<undef>", "0", "<undef>"},
      {"0", "Ren\x82", "0", "0", "0", "20240229", "0", std::string(700, 'x')},
      {"0", "Dora", "99999", "99999.99", "-1.5", "19991231", "1", "\x82t\x82"},
  };
  // Dates come back as yyyymmdd, logicals as 1 or 0, and Bert's blank date and blank memo as
  // undefined.
  EXPECT_EQ(got, want);
}

// A table written by a foreign tool: Anna, Bert (deleted, blank date and
// memo), Carl (a long memo), in the tool's own dBASE version.
struct ForeignTable {
  // Used as the case's name in test listings.
  const char* tool;
  const char* check;  // a command that succeeds when the tool is installed
  const char* missing;
  // Builds the shell command that writes the table at the given path.
  std::string (*script)(const std::string& path);
  // The first byte the written file must have.
  unsigned char version;
  // Set as the engine's short date format, so date fields come back in this form.
  const char* dateFormat;
  // Width of the name column, which pads "Anna" with blanks.
  int nameWidth;
  const char* annaBorn;
  // The blank date as the format shows it: separators only.
  const char* blankDate;
  const char* carlBorn;
  std::string carlNotes;
};

// XBase numbers records from 0, so record 1 is Bert, deleted after it is set.
std::string XBaseScript(const std::string& path) {
  return "perl -MXBase -e '"
         "my $t = XBase->create(name => shift, version => 0x0B,"
         "  field_names => [qw(NAME QTY PRICE BORN OK NOTES)],"
         "  field_types => [qw(C N N D L M)], field_lengths => [10, 5, 8, 8, 1, 10],"
         "  field_decimals => [0, 0, 2, 0, 0, 0]) or die XBase->errstr;"
         "$t->set_record(0, q(Anna), 5, 1.25, 19610307, 1, qq(first memo\\r\\nline two));"
         "$t->set_record(1, q(Bert), -12, -3.5, undef, 0, undef);"
         "$t->set_record(2, q(Carl), 0, 99999.99, 20240229, 0, q(y) x 1500);"
         "$t->delete_record(1);"
         "$t->close;' '" + path + "'";
}

// The Python code goes as a multi-line -c argument; dbf.delete marks the second record.
std::string PythonDbfScript(const std::string& path) {
  return std::string(kPython) +
         " -c '\n"
         "import dbf, datetime, sys\n"
         "t = dbf.Table(sys.argv[1], \"name C(12); qty N(5,0); price N(8,2); born D; "
         "ok L; notes M\", dbf_type=\"db3\")\n"
         "t.open(mode=dbf.READ_WRITE)\n"
         "t.append((\"Anna\", 5, 1.25, datetime.date(1961, 3, 7), True, "
         "\"first memo\\r\\nline two\"))\n"
         "t.append((\"Bert\", -12, -3.5, None, False, \"\"))\n"
         "t.append((\"Carl\", 0, 99999.99, datetime.date(2024, 2, 29), False, "
         "\"z\" * 1300))\n"
         "dbf.delete(t[1])\n"
         "t.close()\n' '" +
         path + "'";
}

const ForeignTable kForeignTables[] = {
    {"XBase", kXBaseCheck, "Perl XBase (libdbd-xbase-perl) is not installed", XBaseScript, 0x8B,
     "yyyy-MM-dd", 10, "1961-03-07", "    -  -  ", "2024-02-29", std::string(1500, 'y')},
    {"PythonDbf", "/usr/bin/python3 -c 'import dbf'", "python3-dbf is not installed",
     PythonDbfScript, 0x83, "dd.MM.yyyy", 12, "07.03.1961", "  .  .    ", "29.02.2024",
     std::string(1300, 'z')},
};

// Names the case in test listings by its tool.
void PrintTo(const ForeignTable& table, std::ostream* out) { *out << table.tool; }

class OracleRead : public ::testing::TestWithParam<ForeignTable> {};

TEST_P(OracleRead, EngineReadsATableWrittenByTheTool) {
  const ForeignTable& table = GetParam();
  if (!ToolWorks(table.check)) GTEST_SKIP() << table.missing;
  ScratchDir dir;
  std::string path = dir.File("theirs.dbf");
  // The tool must exit 0 before its file is checked.
  ASSERT_EQ(std::system(table.script(path).c_str()), 0);
  auto bytes = dbf_test::ReadBytes(path);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], table.version);

  engine::Engine eng;
  eng.SetShortDateFormat(table.dateFormat);
  eng.USE(path, true);
  engine::WorkArea& area = eng.CurrentArea();
  ASSERT_EQ(eng.RecCount(), 3u);
  eng.GoTop();
  // Character values come back padded to the column width.
  EXPECT_EQ(area.value(1).text, "Anna" + std::string(table.nameWidth - 4, ' '));
  EXPECT_EQ(area.value(2).integer, 5);
  EXPECT_DOUBLE_EQ(area.value(3).number, 1.25);
  EXPECT_EQ(area.value(4).text, table.annaBorn);
  EXPECT_TRUE(area.value(5).logical);
  EXPECT_EQ(eng.GetField("notes"), "first memo\r\nline two");
  eng.SKIP();
  EXPECT_TRUE(eng.Deleted());
  EXPECT_EQ(area.value(2).integer, -12);
  EXPECT_DOUBLE_EQ(area.value(3).number, -3.5);
  EXPECT_EQ(area.value(4).text, table.blankDate);
  EXPECT_FALSE(area.value(5).logical);
  EXPECT_EQ(eng.GetField("notes"), "");
  eng.SKIP();
  EXPECT_FALSE(eng.Deleted());
  EXPECT_DOUBLE_EQ(area.value(3).number, 99999.99);
  EXPECT_EQ(area.value(4).text, table.carlBorn);
  EXPECT_EQ(eng.GetField("notes"), table.carlNotes);
}

// Runs the read test once per tool, named by its tool field.
INSTANTIATE_TEST_SUITE_P(ForeignTools, OracleRead, ::testing::ValuesIn(kForeignTables),
                         [](const ::testing::TestParamInfo<ForeignTable>& info) {
                           return std::string(info.param.tool);
                         });

}  // namespace
