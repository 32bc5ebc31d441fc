// The host program's wdCommandDispatch, which the add-in finds among the
// program's exports: it forwards to the dispatcher installed here.

#ifndef VELORIN_HOSTS_WRITER_APP_COMMAND_DISPATCH_EXPORT_H_
#define VELORIN_HOSTS_WRITER_APP_COMMAND_DISPATCH_EXPORT_H_

#include "hosts/writer/uno/command_dispatcher.h"

namespace writer {

// The dispatcher the export uses; nullptr (no Writer) gives "command is not
// available".
void InstallCommandDispatcher(CommandDispatcher* dispatcher);

}  // namespace writer

extern "C" __attribute__((visibility("default"))) int wdCommandDispatch(
    short command, short dialogOptions, short operandCount, writer::OperandRecord* operands,
    writer::OperandRecord* result);

#endif  // VELORIN_HOSTS_WRITER_APP_COMMAND_DISPATCH_EXPORT_H_
