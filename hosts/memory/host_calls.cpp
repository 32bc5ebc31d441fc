/*
 * Logs every operation and makes a planned failure throw once its operation name comes round.
 * Count reads that log back.
 */
#include "hosts/memory/host_calls.h"

#include <algorithm>

#include "word/word_host.h"

namespace memory_host {

namespace {

std::string NameOf(const std::string& operation) {
  return operation.substr(0, operation.find(' '));
}

}  // namespace

void HostCalls::Enter(const std::string& operation) {
  log_.push_back(operation);
  const std::string name = NameOf(operation);
  for (auto it = failures_.begin(); it != failures_.end(); ++it) {
    // Each plan for this name counts down. The first plan in order to reach zero is removed and
    // thrown, so FailOn(name, message, 2) lets one call through and fails the next.
    if (it->operation != name || --it->remaining > 0) continue;
    const std::string message = it->message;
    failures_.erase(it);
    throw word::HostError(message);
  }
}

void HostCalls::FailOn(const std::string& operation, const std::string& message,
                       int occurrence) {
  failures_.push_back({operation, message, std::max(occurrence, 1)});
}

int HostCalls::Count(const std::string& operation) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const std::string& call) {
    return call == operation || NameOf(call) == operation;
  }));
}

}  // namespace memory_host
