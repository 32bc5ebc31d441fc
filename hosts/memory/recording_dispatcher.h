// The word processor's command dispatcher, in memory: it keeps the
// registered commands and the toolbars with their buttons, and records every
// call with its operands as they arrived. It understands the commands the
// add-in sends while it is loaded (register a command, count and name the
// toolbars, create a toolbar, add a button, place a toolbar); any other
// command number gives 5003 (not available).
//
// A host program makes one, installs it, and exports the C entry
// "wdCommandDispatch" by linking velorin_memory_host_dispatch (with
// ENABLE_EXPORTS):
//
//   memory_host::RecordingDispatcher dispatcher;
//   memory_host::InstallDispatcher(&dispatcher);
//   ... load the add-in, call wdAutoOpen ...
//   EXPECT_EQ(dispatcher.Toolbars().size(), 1u);

#ifndef VELORIN_HOSTS_MEMORY_RECORDING_DISPATCHER_H_
#define VELORIN_HOSTS_MEMORY_RECORDING_DISPATCHER_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "word/command_operand.h"

namespace memory_host {

// Command numbers as the dispatcher receives them (16-bit, signed).
inline constexpr short kRegisterCommand = static_cast<short>(0x8176);
inline constexpr short kToolbarCount = static_cast<short>(0x8195);
inline constexpr short kToolbarName = static_cast<short>(0x8196);
inline constexpr short kNewToolbar = 586;
inline constexpr short kAddButton = static_cast<short>(0x8175);
inline constexpr short kPlaceToolbar = static_cast<short>(0x815B);

// An operand as it arrived.
struct RecordedOperand {
  std::uint8_t type = 0;
  std::uint16_t fieldId = 0;
  std::uint16_t bufferSize = 0;
  std::int32_t number = 0;  // type 1
  std::string text;         // type 4: the ANSI text read from its address
  bool reservedBytesZero = true;

  bool IsNumber() const { return (type & 0x1F) == word::kOperandNumber; }
  bool IsText() const { return (type & 0x1F) == word::kOperandText; }
};

struct DispatchCall {
  short command = 0;
  short dialogOptions = 0;
  std::vector<RecordedOperand> operands;
  bool hasResult = false;  // a result operand was passed
  std::uint8_t resultType = 0;
  std::uint16_t resultBufferSize = 0;
  int returned = 0;
};

struct ToolbarButton {
  std::string command;  // the command the button runs
  std::string text;
  std::vector<std::int32_t> numbers;  // the numbers passed with it
};

struct Toolbar {
  std::string name;
  std::vector<ToolbarButton> buttons;
  std::vector<std::int32_t> placement;  // empty until placed
};

class RecordingDispatcher {
 public:
  int Dispatch(short command, short dialogOptions, short operandCount,
               word::CommandOperand* operands, word::CommandOperand* result);

  const std::vector<DispatchCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  std::vector<Toolbar>& Toolbars() { return toolbars_; }
  // Commands registered by name, with the function name given (or empty).
  const std::map<std::string, std::string>& Commands() const { return commands_; }

  // Every later call of `command` returns `code` (0 lifts it).
  void FailCommand(short command, int code) { failures_[command] = code; }

 private:
  int Run(short command, const std::vector<RecordedOperand>& operands,
          word::CommandOperand* result);
  Toolbar* FindToolbar(const std::string& name);

  std::vector<DispatchCall> calls_;
  std::vector<Toolbar> toolbars_;
  std::map<std::string, std::string> commands_;
  std::map<short, int> failures_;
};

// The dispatcher that the exported "wdCommandDispatch" of this process
// forwards to (nullptr: none; the entry then returns 5003).
void InstallDispatcher(RecordingDispatcher* dispatcher);
RecordingDispatcher* InstalledDispatcher();

}  // namespace memory_host

#endif  // VELORIN_HOSTS_MEMORY_RECORDING_DISPATCHER_H_
