/*
 * Turns the arguments into HostOptions in one left-to-right pass. Flags set a bool, and the four
 * value options take the next argument, so a repeated option overrides the earlier one. An unknown
 * argument, or a value option with nothing after it, stops the parse with a message in `error`.
 */
#include "hosts/writer/app/host_options.h"

namespace writer {

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  HostOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The lambda moves the loop's index past the value it takes, so that value is never read as an
    // option: {"--pipe", "x", "--dutch"} reads "x" and then goes on at "--dutch".
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--pipe") {
      auto v = value();
      if (!v) return std::nullopt;
      options.pipeName = *v;
    } else if (arg == "--addin") {
      auto v = value();
      if (!v) return std::nullopt;
      options.addinPath = *v;
    } else if (arg == "--extension") {
      auto v = value();
      if (!v) return std::nullopt;
      options.extensionPath = *v;
    } else if (arg == "--profile") {
      auto v = value();
      if (!v) return std::nullopt;
      options.profileFolder = *v;
    } else if (arg == "--dutch") {
      options.dutch = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--no-start") {
      options.noStart = true;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // pipeName starts as kDefaultPipe, so this only catches an explicit empty value such as --pipe
  // "".
  if (options.pipeName.empty()) {
    error = "the pipe name is empty";
    return std::nullopt;
  }
  return options;
}

std::string HostUsage() {
  return "usage: velorin-writer [--dutch] [--addin LIBRARY] [--pipe NAME]\n"
         "                      [--headless] [--profile FOLDER] [--no-start]\n"
         "                      [--extension FILE]\n"
         "Connects to the Writer listening on the pipe (starting one with a new\n"
         "document when none does), loads the add-in and offers it Writer. The\n"
         "Velorin button's extension (velorin-button.oxt beside the program) is\n"
         "installed into that Writer's profile when it lacks it.\n";
}

}  // namespace writer
