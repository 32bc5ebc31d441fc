// Starting Writer so that it listens on the host's pipe. Writer runs in a
// session of its own, so that it outlives the host that started it.

#ifndef VELORIN_HOSTS_WRITER_UNO_OFFICE_PROCESS_H_
#define VELORIN_HOSTS_WRITER_UNO_OFFICE_PROCESS_H_

#include <string>
#include <sys/types.h>

namespace writer {

struct OfficeStart {
  std::string pipeName;
  // Without a window: for tests and benchmarks.
  bool headless = false;
  // Opens a new text document (the user's letter) at start.
  bool newDocument = true;
  // A profile folder of its own (absolute path), or empty for the user's.
  std::string profileFolder;
};

// The file URL of a folder, as Writer takes it (-env:UserInstallation=):
// percent-encoded by the office's own conversion, so that blanks, "%", "#"
// and characters beyond ASCII name the folder itself. A relative path is
// taken from the current folder. Throws std::runtime_error when the path
// cannot be converted.
std::string FileUrl(const std::string& path);

// Starts Writer; returns its process id. Throws std::runtime_error when the
// program cannot be started.
pid_t StartOffice(const OfficeStart& start);

// Ends a Writer that StartOffice started and that did not end by itself
// (its whole process group), and reaps it.
void KillOffice(pid_t pid);
// Waits up to `milliseconds` for it to end; true when it did.
bool WaitForOffice(pid_t pid, int milliseconds);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_OFFICE_PROCESS_H_
