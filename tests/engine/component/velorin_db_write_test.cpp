// velorin-db append, replace and delete: through the table component on a
// shared table that a workstation has open at the same time.

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "component_test_support.h"
#include "tools/velorin_db/command.h"

namespace component_test {
namespace {

// Keeps the tool's standard output and error output apart, so a test can check the printed result
// and the error message separately.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool inside this process, with string streams in place of the console, and returns its
// exit status with both captured texts.
Result RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = velorin_db::RunVelorinDb(args, out, err);
  return {status, out.str(), err.str()};
}

class VelorinDbWriteTest : public ComponentTest {
 protected:
  // Each test starts with two records, Anna and Bert, added through the open workstation table,
  // which stays open while the tool works on the same files.
  void SetUp() override {
    // The workstation: the table open shared with its index.
    table_ = MakeTable("TzDbf2");
    table_->Open();
    AddOrganization(*table_, 1, 1, "Anna");
    AddOrganization(*table_, 2, 1, "Bert");
    path_ = dir_.File("org.dbf");
  }
  // Reads the current record's name with its padding removed, so it can be compared with the value
  // that was written.
  std::string Name() { return Trimmed(table_->GetFieldStr("o_name_1")); }
  // The workstation opens the table again and reads the index from the file.
  void Reopen() {
    table_->Close();
    table_->Open();
  }

  std::unique_ptr<TTzDbf> table_;
  std::string path_;
};

TEST_F(VelorinDbWriteTest, AppendWritesUtf8ValuesAndKeepsTheIndexCurrent) {
  // The values are given in UTF-8 and include a logical Y and a memo containing CR LF.
  const Result r = RunTool({"append", path_, "o_id=" + Id(3), "o_a_id=" + Id(1),
                            "o_name_1=Émile", "o_std=Y", "o_remarks=één\r\ntwee"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The tool prints the new record's number, here 3 after the two records from SetUp.
  EXPECT_EQ(r.out, "3\n");
  EXPECT_EQ(table_->RecordCount(), 3);  // counted at once
  Reopen();
  // The index key is the o_a_id value followed by the upper-cased name, so a match proves the tool
  // updated the index.
  ASSERT_TRUE(table_->FindExact(Id(1) + "ÉMILE"));
  EXPECT_EQ(Name(), "Émile");
  // The logical value Y is stored as T.
  EXPECT_EQ(table_->GetFieldStr("o_std"), "T");
  EXPECT_EQ(table_->GetFieldStr("o_remarks"), "één\r\ntwee");
  EXPECT_EQ(table_->RecordCount(), 3);
}

TEST_F(VelorinDbWriteTest, ReplaceAndDeleteWorkUnderTheRecordLock) {
  // Replacing record 2 has to drop its old index key BERT and add BERTA, while leaving fields that
  // were not named unchanged.
  Result r = RunTool({"replace", path_, "2", "o_name_1=Berta", "o_pa_pl=Zürich"});
  ASSERT_EQ(r.status, 0) << r.err;
  Reopen();
  EXPECT_FALSE(table_->FindExact(Id(1) + "BERT"));
  ASSERT_TRUE(table_->FindExact(Id(1) + "BERTA"));
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_pa_pl")), "Zürich");
  EXPECT_EQ(Trimmed(table_->GetFieldStr("o_id")), Id(2));  // untouched

  r = RunTool({"delete", path_, "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  Reopen();
  EXPECT_FALSE(table_->FindExact(Id(1) + "ANNA"));  // hidden now
  // The deleted record still counts: deletion hides it from searches but does not remove it.
  EXPECT_EQ(table_->RecordCount(), 2);
}

TEST_F(VelorinDbWriteTest, RefusedLocksAreReportedAndNothingChanges) {
  // FindExact moves the workstation onto record 1, so RLock locks that record.
  ASSERT_TRUE(table_->FindExact(Id(1) + "ANNA"));
  ASSERT_TRUE(table_->RLock());
  const std::string before = ReadFile(path_);
  // With --wait=0 the tool does not try the lock again. A refused lock gives status 1, unlike the
  // status 2 that bad arguments get below.
  Result r = RunTool({"replace", "--wait=0", path_, "1", "o_name_1=Anja"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("record 1 is locked by another user"), std::string::npos) << r.err;
  r = RunTool({"delete", "--wait=0", path_, "1"});
  EXPECT_EQ(r.status, 1);
  // Record 2 is free.
  r = RunTool({"replace", "--wait=0", path_, "2", "o_pa_pl=Gent"});
  EXPECT_EQ(r.status, 0) << r.err;
  table_->UnLock();

  // The whole-table lock blocks appends, and the file must stay byte for byte as it was before the
  // append was tried.
  ASSERT_TRUE(table_->ALock());
  const std::string held = ReadFile(path_);
  r = RunTool({"append", "--wait=0", path_, "o_name_1=Cees"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the table is locked by another user"), std::string::npos);
  EXPECT_EQ(ReadFile(path_), held);
  table_->UnLock();
  EXPECT_EQ(table_->RecordCount(), 2);
  // The first snapshot was taken before record 2 was replaced, so the two snapshots differ only
  // because that free record changed.
  EXPECT_NE(before, held);  // only the free record changed
}

TEST_F(VelorinDbWriteTest, ARefusedLockIsTriedAgainUntilTheOtherUserLetsGo) {
  ASSERT_TRUE(table_->ALock());
  const pid_t child = fork();
  // The child's exit code is the tool's status, which the parent reads back through waitpid.
  if (child == 0) {
    // The tool, as another process, while this one still holds the lock.
    std::ostringstream out, err;
    _exit(velorin_db::RunVelorinDb({"append", "--wait=20", path_, "o_name_1=Cees"},
                                   out, err));
  }
  // The parent keeps the lock for 300 ms, so the tool is first refused and must keep trying within
  // its 20-second wait.
  usleep(300 * 1000);
  table_->UnLock();
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(table_->RecordCount(), 3);
  Reopen();
  // The appended record has no o_a_id, so its key starts with 38 blanks before the upper-cased
  // name.
  EXPECT_TRUE(table_->Find(std::string(38, ' ') + "CEES"));
}

TEST_F(VelorinDbWriteTest, BadValuesAreRefusedBeforeAnythingIsWritten) {
  const std::string table = ReadFile(path_);
  const std::string memo = ReadFile(dir_.File("org.dbt"));
  // In order, these cases are: an unknown field, a value without '=', two values the test expects
  // to be refused, a logical that is neither yes nor no, the same field named twice with different
  // case, a value of 41 characters, a record number of 0, a record number that is not a number,
  // delete without a record, and a --wait that is not a number.
  const std::vector<std::vector<std::string>> cases = {
      {"append", path_, "o_nosuch=1"},
      {"append", path_, "o_name_1"},
      {"append", path_, "o_name_1=Prijs 5 €"},
      {"append", path_, "o_remarks=☺"},
      {"append", path_, "o_std=maybe"},
      {"append", path_, "o_name_1=a", "O_NAME_1=b"},
      {"append", path_, "o_pa_pl=" + std::string(41, 'x')},
      {"replace", path_, "0", "o_name_1=x"},
      {"replace", path_, "two", "o_name_1=x"},
      {"delete", path_},
      {"append", "--wait=x", path_, "o_name_1=x"},
  };
  for (const auto& args : cases) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  // A record beyond the last one is a runtime refusal with status 1, not a usage error with status
  // 2.
  EXPECT_EQ(RunTool({"replace", path_, "9", "o_name_1=x"}).status, 1);
  // None of the refused commands may have touched either file.
  EXPECT_EQ(ReadFile(path_), table);
  EXPECT_EQ(ReadFile(dir_.File("org.dbt")), memo);
}

}  // namespace
}  // namespace component_test
