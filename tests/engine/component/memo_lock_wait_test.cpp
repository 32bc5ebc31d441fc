// The memo file's lock waits as long as velorin-db's --wait says, and its
// time-out names the time waited.



#include "component_test_support.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "tests/engine/velorin_db_child.h"

namespace component_test {
namespace {

class MemoLockWaitTest : public ComponentTest {
 protected:
  void SetUp() override {
    auto table = MakeTable("TzDbf2");
    table->Open();
    AddOrganization(*table, 1, 1, "Anna");
    table->Close();
    path_ = dir_.File("org.dbf");
    // Another writer holds the memo lock (byte 10 of the memo file).
    ASSERT_EQ(memo_.Open(dir_.File("org.dbt"), platform::FileAccess::ReadWrite,
                         platform::FileShare::DenyNone),
              0);
    ASSERT_EQ(memo_.TryLockRange(10, 1), 0);
  }

  // velorin-db in another process; its exit status, what it said and how
  // long it took.
  int Run(const std::vector<std::string>& args, std::string* said, std::uint64_t* took_ms) {
    const std::uint64_t start = platform::TickCount();
    velorin_db_child::Outcome outcome = velorin_db_child::Run(args, [] {}, [&] {
      if (release_after_ms_ == 0) return;
      platform::SleepMs(release_after_ms_);
      memo_.UnlockRange(10, 1);
    });
    *took_ms = platform::TickCount() - start;
    *said = outcome.said;
    return outcome.status;
  }

  std::string path_;
  platform::File memo_;
  unsigned release_after_ms_ = 0;
};

TEST_F(MemoLockWaitTest, AppendWaitsForTheMemoLockAsLongAsWaitSays) {
  release_after_ms_ = 1500;
  std::string said;
  std::uint64_t took = 0;
  EXPECT_EQ(Run({"append", "--wait=10", path_, "o_a_id=" + Id(1), "o_name_1=Bert",
                 "o_remarks=a memo"},
                &said, &took),
            0)
      << said;
  EXPECT_GE(took, 1500u);
}

TEST_F(MemoLockWaitTest, TimeOutNamesTheTimeWaited) {
  std::string said;
  std::uint64_t took = 0;
  EXPECT_EQ(Run({"replace", "--wait=2", path_, "1", "o_remarks=a memo"}, &said, &took), 1)
      << said;
  EXPECT_GE(took, 2000u);
  EXPECT_NE(said.find("Cannot lock memo file"), std::string::npos) << said;
  EXPECT_NE(said.find("another process held it; waited 2."), std::string::npos) << said;
}

}  // namespace
}  // namespace component_test
