/*
 * Looks up the running word processor in the running-object table and returns its application
 * interface, or null when nothing is registered under that name.
 */
#include "addin/word/running_word.h"

#include <string>

#include "platform/running_object_table.h"

namespace word {

std::shared_ptr<Application> ObtainRunningWord() {
  std::shared_ptr<platform::RunningObject> running =
      platform::GetActiveObject(std::string(platform::kWordApplicationName));
  if (!running) return nullptr;
  std::shared_ptr<void> application = running->QueryInterface(platform::kWordApplicationIid);
  return std::static_pointer_cast<Application>(application);
}

}  // namespace word
