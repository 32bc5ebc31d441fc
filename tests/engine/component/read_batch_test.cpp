// A walk that holds the read bracket for batches of steps: it reads what a
// walk without it reads, and a writer in another process still gets in
// between the batches.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "component_test_support.h"
#include "engine/component/tz_read_batch.h"

namespace component_test {
namespace {

class ReadBatchTest : public ComponentTest {
 protected:
  static constexpr int kRecords = 2 * TTzReadBatch::kStepsPerBreath + 90;

  void SetUp() override {
    table_ = MakeTable("TzDbf2");
    table_->Open();
    for (int i = 1; i <= kRecords; ++i) {
      AddOrganization(*table_, i, 1, "Name " + std::to_string(i * 7919 % 10007));
    }
    table_->SetOrderToTag("INDEX01");
  }

  std::vector<std::string> Walk(bool batched) {
    std::vector<std::string> names;
    std::optional<TTzReadBatch> batch;
    if (batched) batch.emplace(*table_);
    for (table_->First(); !table_->Eof(); table_->Next()) {
      if (batch) batch->Breathe();
      names.push_back(Trimmed(table_->GetFieldStr("o_name_1")));
    }
    if (batch) batch->Release();
    return names;
  }

  std::unique_ptr<TTzDbf> table_;
};

TEST_F(ReadBatchTest, ReadsWhatAWalkStepByStepReads) {
  const std::vector<std::string> stepwise = Walk(false);
  ASSERT_EQ(stepwise.size(), static_cast<size_t>(kRecords));
  EXPECT_EQ(Walk(true), stepwise);
}

TEST_F(ReadBatchTest, AWriterOfAnotherProcessGetsInBetweenBatches) {
  constexpr int kLate = 40;
  const pid_t writer = fork();
  if (writer == 0) {
    // The engine copied from the parent has the table open under its name.
    auto table = MakeTable("Writer");
    table->Open();
    for (int i = 1; i <= kLate; ++i) AddOrganization(*table, 100000 + i, 2, "Late");
    table->Close();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  // Batched walks until the writer is done; every walk sees a whole table.
  int status = 0;
  pid_t done = 0;
  for (int walk = 0; walk < 2000 && done == 0; ++walk) {
    EXPECT_GE(Walk(true).size(), static_cast<size_t>(kRecords));
    while ((done = waitpid(writer, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
  }
  if (done == 0) {
    while (waitpid(writer, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Walk(true).size(), static_cast<size_t>(kRecords + kLate));
}

TEST_F(ReadBatchTest, DoesNothingOnAnExclusiveTable) {
  table_->Close();
  table_->SetExclusive(true);
  table_->Open();
  table_->SetOrderToTag("INDEX01");
  EXPECT_EQ(Walk(true).size(), static_cast<size_t>(kRecords));
}

}  // namespace
}  // namespace component_test
