// Obtaining the running word processor: the application object its host
// registered as "Word.Application", asked for the application interface.

#ifndef VELORIN_ADDIN_STARTUP_RUNNING_WORD_H_
#define VELORIN_ADDIN_STARTUP_RUNNING_WORD_H_

#include <memory>

#include "word/word_host.h"

namespace addin {

// The running application, or nullptr when nothing is registered or the
// object does not offer the interface. An error the host raises while it is
// asked (word::HostError) passes up.
std::shared_ptr<word::Application> ObtainRunningWord();

}  // namespace addin

#endif  // VELORIN_ADDIN_STARTUP_RUNNING_WORD_H_
