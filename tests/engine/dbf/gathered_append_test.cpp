// Appends gathered in memory on a table held exclusively with FlushOnWrite
// off: they reach the files at every point where something could need them
// there, a block that cannot be written leaves the files as they were
// before it, and the index follows the records that were lost.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::U32At;
using engine::Engine;

constexpr uint64_t kHeaderLength = 32 * 3 + 33;
constexpr uint64_t kRecordLength = 1 + 40 + 8 + 10;

std::string Name(int i) { return "Name " + std::to_string(i); }

class GatheredAppendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = eng_.CreateDBF(dir_.File("gathered.dbf"),
                            {{"NAME", 'C', 40, 0}, {"NUM", 'N', 8, 0}, {"NOTES", 'M', 10, 0}});
    memo_ = dir_.File("gathered.dbt");
  }

  void OpenGathering() {
    eng_.settings().flush_on_write = false;
    eng_.USE(table_ + " EXCLUSIVE");
  }

  // Appends records first .. last; every even one has notes.
  void Append(int first, int last) {
    for (int i = first; i <= last; ++i) {
      eng_.ClearRecord();
      eng_.PutField("NAME", Name(i));
      eng_.PutField("NUM", std::to_string(i));
      if (i % 2 == 0) eng_.PutField("NOTES", "notes of " + Name(i));
      eng_.AppendRec();
    }
  }

  uint64_t RecordsOnDisk() const {
    return (std::filesystem::file_size(table_) - kHeaderLength) / kRecordLength;
  }

  // Opens the table shared in a second engine and checks records 1 .. count.
  void ExpectTable(int count) {
    Engine other;
    other.USE(table_);
    ASSERT_EQ(other.RecCount(), static_cast<uint32_t>(count));
    for (int i = 1; i <= count; ++i) {
      other.GO(static_cast<uint32_t>(i));
      EXPECT_EQ(other.GetField("NAME").substr(0, Name(i).size()), Name(i));
      EXPECT_EQ(other.GetField("NOTES"), i % 2 == 0 ? "notes of " + Name(i) : "");
    }
  }

  ScratchDir dir_;
  Engine eng_;
  std::string table_;
  std::string memo_;
};

TEST_F(GatheredAppendTest, AppendsWaitInMemoryAndReadBackWritesThem) {
  const uint64_t table_size = std::filesystem::file_size(table_);
  const uint64_t memo_size = std::filesystem::file_size(memo_);
  OpenGathering();
  Append(1, 20);
  EXPECT_EQ(std::filesystem::file_size(table_), table_size);
  EXPECT_EQ(std::filesystem::file_size(memo_), memo_size);
  EXPECT_EQ(eng_.RecCount(), 20u);  // counting needs no file

  // Reading a gathered record, or its notes, brings the block to the files.
  eng_.GO(4);
  EXPECT_EQ(eng_.GetField("NOTES"), "notes of " + Name(4));
  EXPECT_EQ(RecordsOnDisk(), 20u);
  // The mark after the last record goes with the block.
  EXPECT_EQ(ReadBytes(table_).back(), 0x1A);
  eng_.USE("");
  ExpectTable(20);
}

// Every point at which the gathered records must be in the files.
TEST_F(GatheredAppendTest, EachFlushPointWritesTheBlock) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> trigger;
  };
  const std::vector<Case> cases = {
      {"close", [](Engine& eng) { eng.USE(""); }},
      {"FlushOnWrite switched on", [](Engine& eng) { eng.SetFlushOnWrite(true); }},
      {"a write with FlushOnWrite on",
       [](Engine& eng) {
         eng.settings().flush_on_write = true;
         eng.GO(1);
         eng.DeleteRec();
       }},
      {"an error reported",
       [](Engine& eng) { EXPECT_THROW(eng.PutField(99, "x"), engine::EngineError); }},
      {"a replace", [](Engine& eng) {
         eng.GO(2);
         eng.PutField("NUM", "2");
         eng.ReplaceRec();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    OpenGathering();
    Append(1, 8);
    ASSERT_EQ(RecordsOnDisk(), 0u);
    c.trigger(eng_);
    EXPECT_EQ(RecordsOnDisk(), 8u);
    eng_.USE("");
    ExpectTable(8);
  }
}

// Runs `body` in a child process whose files cannot grow beyond
// `limit` bytes (as on a full disk) until the body lifts the limit; the
// child's exit code is the body's result.
int InChildWithFileSizeLimit(uint64_t limit, const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    struct rlimit now;
    getrlimit(RLIMIT_FSIZE, &now);
    struct rlimit limited = now;
    limited.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &limited);
    signal(SIGXFSZ, SIG_IGN);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

void LiftFileSizeLimit() {
  struct rlimit now;
  getrlimit(RLIMIT_FSIZE, &now);
  now.rlim_cur = now.rlim_max;
  setrlimit(RLIMIT_FSIZE, &now);
}

// A block of records that cannot be written (the disk is full) reports the
// memo file's error, leaves both files as before the block, and its
// records are not counted, nor kept by the index; once there is room
// again, appends go on from there.
TEST_F(GatheredAppendTest, AFailedBlockLeavesTheFilesAsBeforeIt) {
  {
    // Ten records already in the files, and an index with two tags.
    OpenGathering();
    Append(1, 10);
    std::vector<std::string> tags = {"BYNAME,F,F,UPPER(NAME)", "", "BYNUM,F,F,NUM", ""};
    engine::IndexOpenRequest request;
    request.index_list = &tags;
    request.show_progress = false;
    engine::OpenIndexWithTable(eng_.CurrentArea(), request);
    eng_.USE("");
  }
  const std::vector<uint8_t> table_before = ReadBytes(table_);
  const std::vector<uint8_t> memo_before = ReadBytes(memo_);
  const std::string table = table_;
  const std::string result_file = dir_.File("result.txt");

  const int code = InChildWithFileSizeLimit(100 * 1024, [&] {
    Engine eng;
    eng.settings().flush_on_write = false;
    eng.USE(table + " EXCLUSIVE");
    std::vector<std::string> tags = {"BYNAME,F,F,UPPER(NAME)", "", "BYNUM,F,F,NUM", ""};
    engine::IndexOpenRequest request;
    request.index_list = &tags;
    request.show_progress = false;
    engine::OpenIndexWithTable(eng.CurrentArea(), request);
    // 1,000 notes of 512 bytes each outgrow the limit before the table does.
    std::ofstream out(result_file);
    int error = 0;
    for (int i = 11; i <= 1010 && error == 0; ++i) {
      try {
        eng.ClearRecord();
        eng.PutField("NAME", Name(i));
        eng.PutField("NUM", std::to_string(i));
        eng.PutField("NOTES", "notes of " + Name(i));
        eng.AppendRec();
      } catch (const engine::EngineError& e) {
        error = e.number();
      }
    }
    out << error << " " << eng.RecCount() << " "
        << engine::CheckProductionIndex(eng.CurrentArea()).size() << "\n";
    // Before the close: the files are as before the block.
    out << (ReadBytes(table).size() == table_before.size()) << " "
        << (ReadBytes(memo_) == memo_before) << "\n";
    LiftFileSizeLimit();
    eng.ClearRecord();
    eng.PutField("NAME", Name(11));
    eng.PutField("NUM", "11");
    eng.AppendRec();
    eng.USE("");
    return 0;
  });
  ASSERT_EQ(code, 0);
  std::ifstream in(result_file);
  int error = -1, count = -1, problems = -1, table_same = -1, memo_same = -1;
  in >> error >> count >> problems >> table_same >> memo_same;
  EXPECT_EQ(error, 1004);  // Disk full (the memo file's write)
  EXPECT_EQ(count, 10);
  EXPECT_EQ(problems, 0);
  EXPECT_EQ(table_same, 1);
  EXPECT_EQ(memo_same, 1);

  ExpectTable(11);
  Engine check;
  check.USE(table_);
  std::vector<std::string> tags = {"BYNAME,F,F,UPPER(NAME)", "", "BYNUM,F,F,NUM", ""};
  engine::IndexOpenRequest request;
  request.index_list = &tags;
  request.show_progress = false;
  engine::OpenIndexWithTable(check.CurrentArea(), request);
  EXPECT_TRUE(engine::CheckProductionIndex(check.CurrentArea()).empty());
}

}  // namespace
