// The command entry a host program exports for the add-in to find by name.

#include <type_traits>

#include "hosts/memory/recording_dispatcher.h"
#include "word/command_operand.h"

extern "C" __attribute__((visibility("default"))) int wdCommandDispatch(
    short command, short dialogOptions, short operandCount, word::CommandOperand* operands,
    word::CommandOperand* result) {
  memory_host::RecordingDispatcher* dispatcher = memory_host::InstalledDispatcher();
  if (dispatcher == nullptr) return 5003;
  return dispatcher->Dispatch(command, dialogOptions, operandCount, operands, result);
}

static_assert(std::is_same_v<decltype(&wdCommandDispatch), word::CommandDispatchFunction>);
