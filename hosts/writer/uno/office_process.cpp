/*
 * Launches the office program as the leader of a new session, so its process id is also its
 * process group id. KillOffice relies on that to signal the whole group with kill(-pid), and
 * WaitForOffice reaps the process by polling waitpid. FileUrl turns a profile folder into the URL
 * form that the -env:UserInstallation option takes.
 */
#include "hosts/writer/uno/office_process.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include <osl/file.hxx>

#include "hosts/writer/uno/office_connection.h"
#include "hosts/writer/uno/uno_text.h"

extern char** environ;

namespace writer {

std::string FileUrl(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  rtl::OUString url;
  // Three failures give the same error: the folder cannot be made absolute, the path is empty, or
  // the office's converter rejects it.
  if (error || path.empty() ||
      osl::FileBase::getFileURLFromSystemPath(ToOUString(absolute.string()), url) !=
          osl::FileBase::E_None) {
    throw std::runtime_error("Cannot make a file URL of the folder " + path);
  }
  return ToUtf8(url);
}

pid_t StartOffice(const OfficeStart& start) {
  std::vector<std::string> args = {VELORIN_LIBREOFFICE_PROGRAM_DIR "/soffice",
                                   "--norestore", "--nologo"};
  if (start.headless) {
    args.push_back("--headless");
    args.push_back("--invisible");
  }
  if (!start.profileFolder.empty()) {
    args.push_back("-env:UserInstallation=" + FileUrl(start.profileFolder));
  }
  args.push_back("--accept=" + AcceptString(start.pipeName));
  args.push_back(start.newDocument ? "--writer" : "--nodefault");

  // argv points into the strings of args, so args must stay unchanged until posix_spawn has
  // returned.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // posix_spawn reports failure through its return value, not errno, so that value is what
  // strerror gets.
  int error = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    throw std::runtime_error(std::string("Cannot start ") + argv[0] + ": " +
                             std::strerror(error));
  }
  return pid;
}

bool WaitForOffice(pid_t pid, int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, for example one already reaped, and
    // that counts as ended.
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Polls every 50 ms, so a limit of 5000 ms allows about 100 checks.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void KillOffice(pid_t pid) {
  // With 0, kill(-pid) would signal the caller's own process group; negative ids are refused as
  // well.
  if (pid <= 0) return;
  // The session leader's group holds the launcher and the office itself.
  kill(-pid, SIGKILL);
  WaitForOffice(pid, 5000);
}

}  // namespace writer
