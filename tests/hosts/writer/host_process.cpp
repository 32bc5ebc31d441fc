/*
 * Spawns velorin-writer with the test's pipe name, --no-start and the default add-in (unless the
 * caller gives --addin), passing the parent's environment plus the log path and an offscreen Qt
 * platform. Stop and WaitForExit reap the child and reset pid_, so the destructor kills only a
 * child that has not yet been reaped. ReadFile and WaitUntil let tests poll the add-in's log.
 */
#include "tests/hosts/writer/host_process.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "tests/hosts/writer/office_fixture.h"

extern char** environ;

namespace writer_test {

HostProcess::HostProcess(const std::string& log, std::vector<std::string> extraArgs,
                         std::vector<std::string> extraEnv) {
  std::vector<std::string> args = {VELORIN_WRITER_HOST, "--pipe", Office::Get().PipeName(),
                                   "--no-start"};
  bool addinGiven = false;
  for (const std::string& arg : extraArgs) addinGiven = addinGiven || arg == "--addin";
  if (!addinGiven) {
    args.push_back("--addin");
    args.push_back(VELORIN_FAKE_ADDIN);
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // The argv pointers point into `args`, which lives until the constructor ends, after posix_spawn
  // has copied them.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back("VELORIN_FAKE_ADDIN_LOG=" + log);
  env.push_back("QT_QPA_PLATFORM=offscreen");
  // Later entries win: getenv takes the first match, so put them first.
  env.insert(env.begin(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data());
}

HostProcess::~HostProcess() {
  if (pid_ > 0) Stop(SIGKILL);
}

// Returns -1 when there is no child; a killed child reports 128 plus the signal, so SIGKILL gives
// 137.
int HostProcess::Stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Polls with WNOHANG every 50 ms, and clears pid_ once the child is reaped so neither Stop nor the
// destructor signals it again.
std::optional<int> HostProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The condition is checked before the deadline, so one that already holds returns true even with a
// zero timeout.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace writer_test
