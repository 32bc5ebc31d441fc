// The word processor's command dispatcher for the add-in: the command
// numbers it uses, carried out on Writer's toolbars and the host's command
// registry. Texts in the operand records are Windows-1252.

#ifndef VELORIN_HOSTS_WRITER_UNO_COMMAND_DISPATCHER_H_
#define VELORIN_HOSTS_WRITER_UNO_COMMAND_DISPATCHER_H_

#include <cstdint>

#include "word/command_operand.h"

#include "hosts/writer/uno/command_registry.h"
#include "hosts/writer/uno/toolbar_store.h"

namespace writer {

// The add-in's operand record, as the dispatcher reads and fills it.
using OperandRecord = word::CommandOperand;

// Command numbers (low 16 bits).
inline constexpr int kRegisterCommand = 0x8176;
inline constexpr int kToolbarCount = 0x8195;
inline constexpr int kToolbarName = 0x8196;
inline constexpr int kNewToolbar = 586;
inline constexpr int kAddButton = 0x8175;
inline constexpr int kPlaceToolbar = 0x815B;

// Result codes.
inline constexpr int kSuccess = 0;
inline constexpr int kInvalidCommand = 5001;
inline constexpr int kArgumentCount = 5004;
inline constexpr int kCommandFailed = 5031;
inline constexpr int kWrongType = 5008;
inline constexpr int kNilOutput = 5010;
inline constexpr int kOutOfRange = 5022;
inline constexpr int kBadPointer = 5030;
inline constexpr int kNullString = 5034;

class CommandDispatcher {
 public:
  CommandDispatcher(ToolbarStore& toolbars, CommandRegistry& commands)
      : toolbars_(toolbars), commands_(commands) {}

  // One call of the dispatcher; returns its result code. `result` may be
  // null when the command gives no result.
  int Dispatch(int command, int dialogOptions, int operandCount,
               const OperandRecord* operands, OperandRecord* result);

 private:
  ToolbarStore& toolbars_;
  CommandRegistry& commands_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_COMMAND_DISPATCHER_H_
