// The memo file's lock waits as long as velorin-db's --wait says, and its
// time-out names the time waited.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "component_test_support.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "tools/velorin_db/command.h"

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
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const std::uint64_t start = platform::TickCount();
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      std::ostringstream out, err;
      const int status = velorin_db::RunVelorinDb(args, out, err);
      const std::string text = out.str() + err.str();
      if (write(fds[1], text.data(), text.size()) < 0) _exit(99);
      _exit(status);
    }
    close(fds[1]);
    if (release_after_ms_ > 0) {
      platform::SleepMs(release_after_ms_);
      memo_.UnlockRange(10, 1);
    }
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) said->append(buffer, n);
    close(fds[0]);
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    *took_ms = platform::TickCount() - start;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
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
