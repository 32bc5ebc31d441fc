// How velorin-writer was asked to run (its command line).

#ifndef VELORIN_HOSTS_WRITER_APP_HOST_OPTIONS_H_
#define VELORIN_HOSTS_WRITER_APP_HOST_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

namespace writer {

inline constexpr const char* kDefaultPipe = "velorin";

struct HostOptions {
  std::string pipeName = kDefaultPipe;
  // The add-in library; empty: addinVelorin.so (addinVelorin_NL.so with
  // --dutch) in the host program's own folder.
  std::string addinPath;
  bool dutch = false;
  // The button's extension, installed into Writer when it lacks it; empty:
  // velorin-button.oxt in the host program's own folder.
  std::string extensionPath;
  // How Writer is started when none listens on the pipe.
  bool headless = false;
  std::string profileFolder;
  // Only connect; never start Writer.
  bool noStart = false;
};

// Parses the arguments after the program name; std::nullopt with `error`
// set on a wrong one.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args,
                                            std::string& error);
std::string HostUsage();

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_APP_HOST_OPTIONS_H_
