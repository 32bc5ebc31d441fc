// velorin-db on a table that others share: a user who may only read the
// files reads at once, and a process that died while registered as a reader
// does not stall the next append.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "component_test_support.h"
#include "engine/index/index_open.h"
#include "engine/lock/semaphore.h"
#include "tools/velorin_db/command.h"

namespace component_test {
namespace {

int RunTool(const std::vector<std::string>& args, std::string* out = nullptr) {
  std::ostringstream o, e;
  const int status = velorin_db::RunVelorinDb(args, o, e);
  if (out) *out = o.str() + e.str();
  return status;
}

int ExitStatus(pid_t child) {
  int status = -1;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class VelorinDbSharedTest : public ComponentTest {
 protected:
  void SetUp() override {
    // A workstation has the table open all along.
    table_ = MakeTable("TzDbf2");
    table_->Open();
    AddOrganization(*table_, 1, 1, "Anna");
    AddOrganization(*table_, 2, 1, "Bert");
    path_ = dir_.File("org.dbf");
    folder_ = path_.substr(0, path_.rfind('/'));
  }

  std::unique_ptr<TTzDbf> table_;
  std::string path_;
  std::string folder_;
};

// The files and the folder cannot be written by this user (root, who may
// write anything, reads as "nobody"): every reading command answers at once,
// without logging in.
TEST_F(VelorinDbSharedTest, UserWhoMayOnlyReadIsAnsweredAtOnce) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0) {
      chmod(folder_.c_str(), 0755);
      for (const char* name : {"org.dbf", "org.dbt", "org.mdx", "org.@S@"}) {
        chmod(dir_.File(name).c_str(), 0644);
      }
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    } else {
      chmod(folder_.c_str(), 0555);
      for (const char* name : {"org.dbf", "org.dbt", "org.mdx"}) {
        chmod(dir_.File(name).c_str(), 0444);
      }
    }
    const std::vector<std::vector<std::string>> reads = {
        {"check", path_},
        {"tags", path_},
        {"dump", "--order", "INDEX01", path_},
        {"count", "--order", "INDEX01", "--seek", Id(1), path_},
    };
    int failed = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
      std::string out;
      if (RunTool(reads[i], &out) != 0) failed = static_cast<int>(i) + 1;
    }
    std::string out;
    // Writing is refused with a clear error, not a wait.
    if (RunTool({"append", "--wait=0", path_, "o_name_1=Cees"}, &out) == 0) failed = 10;
    _exit(failed);
  }
  const int status = ExitStatus(child);
  chmod(folder_.c_str(), 0700);
  EXPECT_EQ(status, 0) << "1-4: that reading command failed, 10: the append went through";
  EXPECT_EQ(table_->RecordCount(), 2);
}

// A full disk (a file-size limit of 0 in the process stands in for it: no
// file may grow or even be rewritten there): reading works without LOGIN,
// a write fails with a clear error and changes nothing.
TEST_F(VelorinDbSharedTest, FullDiskLeavesReadsWorkingAndRefusesWrites) {
  const std::string table_before = ReadFile(path_);
  const std::string index_before = ReadFile(dir_.File("org.mdx"));
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    struct rlimit none = {0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    signal(SIGXFSZ, SIG_IGN);
    std::string all, out;
    int failed = 0;
    if (RunTool({"check", path_}, &out) != 0) failed = 1;
    all += out;
    if (RunTool({"dump", "--order", "INDEX01", path_}, &out) != 0) failed = 2;
    if (RunTool({"append", "--wait=1", path_, "o_name_1=Cees"}, &out) != 1) failed = 3;
    all += out;
    if (write(report[1], all.data(), all.size()) < 0) failed = 4;
    _exit(failed);
  }
  close(report[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(report[0]);
  EXPECT_EQ(ExitStatus(child), 0) << said;
  EXPECT_NE(said.find("ok: 1 tag, 2 records"), std::string::npos) << said;
  EXPECT_NE(said.find("Cannot write to: "), std::string::npos) << said;
  EXPECT_EQ(ReadFile(path_), table_before);
  EXPECT_EQ(ReadFile(dir_.File("org.mdx")), index_before);
  EXPECT_EQ(table_->RecordCount(), 2);
}

// A process killed while it was registered as a reader: the next append
// takes its count for a dead one's after the grace, well within --wait.
TEST_F(VelorinDbSharedTest, ReaderThatDiedDoesNotStallTheNextAppend) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    engine::Engine eng;
    eng.USE(path_);
    engine::SetIndexTo(eng.CurrentArea(), engine::IndexPathOf(eng.CurrentArea()));
    engine::SetReadSemaphoreProc(eng, true);
    const char byte = 'r';
    if (write(ready[1], &byte, 1) != 1) _exit(91);
    pause();
    _exit(92);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  ExitStatus(child);

  std::string out;
  EXPECT_EQ(RunTool({"append", "--wait=10", path_, "o_a_id=" + Id(1), "o_name_1=Cees"}, &out),
            0)
      << out;
  EXPECT_EQ(RunTool({"check", path_}, &out), 0) << out;
  EXPECT_EQ(table_->RecordCount(), 3);
}

}  // namespace
}  // namespace component_test
