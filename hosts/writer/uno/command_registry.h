// The commands the add-in registered through the dispatcher: a command name
// (the button's command) and the exported function it runs. Read on the
// press socket's thread, written on the host's thread.

#ifndef VELORIN_HOSTS_WRITER_UNO_COMMAND_REGISTRY_H_
#define VELORIN_HOSTS_WRITER_UNO_COMMAND_REGISTRY_H_

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace writer {

// The protocol of the buttons' commands: "vnd.velorin:Velorin".
inline constexpr const char* kCommandProtocol = "vnd.velorin:";

class CommandRegistry {
 public:
  void Register(const std::string& command, const std::string& function);
  // The function of a command (names compare without regard to case, as
  // the word processor's command names do); std::nullopt when unknown.
  std::optional<std::string> FunctionOf(const std::string& command) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> functions_;  // by upper-cased command
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_COMMAND_REGISTRY_H_
