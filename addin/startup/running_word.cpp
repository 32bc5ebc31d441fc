/*
 * Looks up the object registered under the word processor's application name and asks it for the
 * application interface; the result is nullptr when either step finds nothing.
 */
#include "addin/startup/running_word.h"

#include <string>

#include "platform/rot/running_object_table.h"

namespace addin {

std::shared_ptr<word::Application> ObtainRunningWord() {
  std::shared_ptr<platform::RunningObject> running =
      platform::GetActiveObject(std::string(platform::kWordApplicationName));
  if (!running) return nullptr;
  std::shared_ptr<void> application = running->QueryInterface(platform::kWordApplicationIid);
  return std::static_pointer_cast<word::Application>(application);
}

}  // namespace addin
