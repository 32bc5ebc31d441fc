// Running the word processor's commands by number through the dispatcher
// that the host program exports: the command block, filled operand by
// operand, its dispatch, and the texts of the result codes.
//
//   std::int32_t count = 0;
//   word::WordCommand command(kToolbarCount, word::kOperandNumber, &count, sizeof count);
//   command.AddNumber(1);
//   if (!word::DispatchChecked(command, dialogs)) count = 0;
//
// The dispatcher is looked up by name in the host program at every call, so
// a library loaded by a program that has none gets 5000 and says so.

#ifndef VELORIN_WORD_WORD_COMMAND_H_
#define VELORIN_WORD_WORD_COMMAND_H_

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "platform/dialog_service.h"
#include "word/command_operand.h"

namespace word {

inline constexpr int kMaxOperands = 34;
inline constexpr int kNoDispatcher = 5000;

// The command block, one per call, zero-filled at creation.
struct WrdApiCommand {
  std::int32_t command;  // low 16 bits significant
  void* resultBuffer;    // where a number result is copied (may be null)
  std::uint16_t resultSize;
  std::uint8_t fieldFlags;     // bit 0 adds 0x40, bit 1 adds 0x20 to dialog fields
  std::uint8_t dialogOptions;  // 0 for plain commands
  std::int32_t operandCount;
  CommandOperand result;
  CommandOperand operands[kMaxOperands];
};

static_assert(sizeof(CommandOperand[kMaxOperands]) == 16 * kMaxOperands);
static_assert(offsetof(WrdApiCommand, operands) - offsetof(WrdApiCommand, result) == 16);
static_assert(offsetof(WrdApiCommand, operands) % alignof(CommandOperand) == 0);

class WordCommand {
 public:
  // A plain command. For a text result the result operand points at
  // `resultBuffer` (of `resultSize` bytes) at once; a number result is
  // copied there after a successful call.
  explicit WordCommand(int command, std::uint8_t resultType = kOperandNone,
                       void* resultBuffer = nullptr, std::uint16_t resultSize = 0);
  // A dialog command; it has no result.
  static WordCommand Dialog(int command, std::uint8_t dialogOptions, std::uint8_t fieldFlags);

  WordCommand(const WordCommand&) = delete;
  WordCommand& operator=(const WordCommand&) = delete;
  WordCommand(WordCommand&&) = default;

  // Operands, in the order the command takes them (at most kMaxOperands;
  // the add-in passes at most six). Texts are UTF-8 and are handed over as
  // zero-terminated ANSI copies that this command holds.
  void AddNumber(std::int32_t number);
  void AddText(std::string_view text);
  void AddField(std::uint16_t fieldId, std::int32_t number);
  void AddField(std::uint16_t fieldId, std::string_view text);

  WrdApiCommand& Block() { return block_; }
  const WrdApiCommand& Block() const { return block_; }

 private:
  CommandOperand& NextOperand();
  char* HoldText(std::string_view text);
  std::uint8_t FieldType(std::uint8_t type) const;

  WrdApiCommand block_{};
  std::list<std::string> texts_;  // stable addresses for the text operands
};

// Runs the command through the host's "wdCommandDispatch". Returns its code
// (kNoDispatcher when the host has none); on 0 a number result is copied to
// the caller's buffer, on anything else the error box captioned "debug"
// shows ErrorText(code).
int Dispatch(WordCommand& command, platform::DialogService& dialogs);

// Dispatch, and on failure a second box with the same text captioned with
// the command number as signed decimal text. True on success.
bool DispatchChecked(WordCommand& command, platform::DialogService& dialogs);

// The text of a result code; "Undefined Error type " and the number for a
// code the table lacks. At most 255 characters.
std::string ErrorText(int code);

}  // namespace word

#endif  // VELORIN_WORD_WORD_COMMAND_H_
