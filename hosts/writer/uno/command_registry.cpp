#include "hosts/writer/uno/command_registry.h"

#include "base/ascii.h"

namespace writer {
namespace {

// Command names are ASCII: upper-cased without the locale, whose rules
// (a Turkish "i" becomes a dotted capital) would make one name two keys.
std::string Key(const std::string& command) { return ascii::ToUpper(command); }

}  // namespace

void CommandRegistry::Register(const std::string& command, const std::string& function) {
  std::lock_guard<std::mutex> lock(mutex_);
  functions_[Key(command)] = function;
}

std::optional<std::string> CommandRegistry::FunctionOf(const std::string& command) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = functions_.find(Key(command));
  if (found == functions_.end()) return std::nullopt;
  return found->second;
}

}  // namespace writer
