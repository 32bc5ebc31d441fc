#include "hosts/writer/app/command_dispatch_export.h"

#include <atomic>

namespace writer {
namespace {

std::atomic<CommandDispatcher*> theDispatcher{nullptr};
constexpr int kNotAvailable = 5003;

}  // namespace

void InstallCommandDispatcher(CommandDispatcher* dispatcher) { theDispatcher = dispatcher; }

}  // namespace writer

int wdCommandDispatch(short command, short dialogOptions, short operandCount,
                      writer::OperandRecord* operands, writer::OperandRecord* result) {
  writer::CommandDispatcher* dispatcher = writer::theDispatcher;
  if (dispatcher == nullptr) return writer::kNotAvailable;
  // The command number's low 16 bits count; a short holds them as signed.
  return dispatcher->Dispatch(static_cast<unsigned short>(command), dialogOptions, operandCount,
                              operands, result);
}
