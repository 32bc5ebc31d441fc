// The table header's record count against the records in the file, with
// other processes writing: a close never lowers another's count, a count
// cut back is reported by check and corrected by the next writer (and other
// dBASE readers then see every record), a table just created is complete
// before another process appends to it, and a create that fails leaves
// nothing behind.


#include <cstdio>
#include <filesystem>
#include <fstream>

#include "component_test_support.h"
#include "tests/engine/velorin_db_child.h"

namespace component_test {
namespace {

struct Said {
  int status;
  std::string text;
};

// velorin-db in another process.
Said RunTool(const std::vector<std::string>& args) {
  velorin_db_child::Outcome outcome = velorin_db_child::Run(args);
  return {outcome.status, outcome.said};
}

std::uint32_t StoredCount(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[8] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  return b[4] | (b[5] << 8) | (b[6] << 16) | (std::uint32_t{b[7]} << 24);
}

void PutStoredCount(const std::string& path, std::uint32_t count) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(4);
  const char b[4] = {static_cast<char>(count), static_cast<char>(count >> 8),
                     static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
  file.write(b, 4);
}

class HeaderCountTest : public ComponentTest {
 protected:
  std::string Path() { return dir_.File("org.dbf"); }
};

// This process appends without flushing (its header lags), another appends
// meanwhile; the close keeps the other's record in the count.
TEST_F(HeaderCountTest, CloseKeepsTheCountAnotherProcessRaised) {
  engine_.settings().flush_on_write = false;
  auto table = MakeTable("TzDbf2");
  table->Open();
  AddOrganization(*table, 1, 1, "Anna");
  Said other = RunTool({"append", "--wait=5", Path(), "o_a_id=" + Id(1), "o_name_1=Bert"});
  ASSERT_EQ(other.status, 0) << other.text;
  table->Close();
  EXPECT_EQ(StoredCount(Path()), 2u);
  Said check = RunTool({"check", Path()});
  EXPECT_EQ(check.status, 0) << check.text;
  EXPECT_EQ(check.text, "ok: 1 tag, 2 records\n");
}

// A header cut back (a writer that died before its header update): check
// names both numbers, the next writer corrects it, other readers see all.
TEST_F(HeaderCountTest, CountCutBackIsReportedAndCorrectedByTheNextWriter) {
  {
    auto table = MakeTable("TzDbf2");
    table->Open();
    for (int i = 1; i <= 3; ++i) AddOrganization(*table, i, 1, "Name " + std::to_string(i));
    table->Close();
  }
  PutStoredCount(Path(), 1);
  Said check = RunTool({"check", Path()});
  EXPECT_EQ(check.status, 1) << check.text;
  EXPECT_NE(check.text.find("Header: the record count says 1, the file holds 3 records"),
            std::string::npos)
      << check.text;

  Said append = RunTool({"append", "--wait=5", Path(), "o_a_id=" + Id(1), "o_name_1=Dirk"});
  ASSERT_EQ(append.status, 0) << append.text;
  EXPECT_EQ(StoredCount(Path()), 4u);
  check = RunTool({"check", Path()});
  EXPECT_EQ(check.status, 0) << check.text;

  // A replace corrects it too (at its close), and so does a reindex.
  for (const std::vector<std::string>& writer :
       {std::vector<std::string>{"replace", "--wait=5", Path(), "2", "o_name_1=Bea"},
        std::vector<std::string>{"reindex", Path()}}) {
    PutStoredCount(Path(), 2);
    Said said = RunTool(writer);
    ASSERT_EQ(said.status, 0) << said.text;
    EXPECT_EQ(StoredCount(Path()), 4u) << writer[0];
  }

  // Perl's XBase goes by the header's count (python3-dbf reads no dBASE IV
  // table with memos).
  if (std::system("perl -MXBase -e 1 > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Perl XBase is not installed";
  }
  const std::string script =
      "perl -MXBase -e '$t = XBase->new(shift) or die; print $t->last_record + 1' '" + Path() + "'";
  FILE* pipe = popen(script.c_str(), "r");
  char line[64] = {};
  ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  EXPECT_EQ(std::string(line), "4");
}

// The first start of a new database: the component has just created the
// table and holds it open; another process's append finds the production
// index and indexes its record.
TEST_F(HeaderCountTest, TableJustCreatedIsCompleteForAnotherWriter) {
  auto table = MakeTable("TzDbf2");
  table->SetCreateIfNotFound(true);
  table->Open();
  Said append = RunTool({"append", "--wait=5", Path(), "o_a_id=" + Id(1), "o_name_1=Anna"});
  ASSERT_EQ(append.status, 0) << append.text;
  Said check = RunTool({"check", Path()});
  EXPECT_EQ(check.status, 0) << check.text;
  EXPECT_EQ(check.text, "ok: 1 tag, 1 records\n");
  table->Close();
}

// A path that the engine cannot open: create refuses it and leaves nothing.
TEST_F(HeaderCountTest, CreateThatFailsLeavesNoFile) {
  std::string folder = dir_.File("");
  while (folder.size() < 250) {
    folder += "/" + std::string(40, 'f');
    std::filesystem::create_directory(folder);
  }
  std::ofstream(dir_.File("fields.txt")) << "name,C,20,0\nnotes,M,10,0\n";
  const std::string table = folder + "/new.dbf";
  Said create = RunTool({"create", table, dir_.File("fields.txt")});
  EXPECT_EQ(create.status, 1) << create.text;
  EXPECT_NE(create.text.find("Path too long"), std::string::npos) << create.text;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace component_test
