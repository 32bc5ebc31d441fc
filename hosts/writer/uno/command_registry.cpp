#include "hosts/writer/uno/command_registry.h"

#include <cctype>

namespace writer {
namespace {

std::string Key(const std::string& command) {
  std::string key = command;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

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
