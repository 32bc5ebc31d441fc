// What passes between the add-in and the word processor's command
// dispatcher: the 16-byte operand records, handed over as an array, and the
// dispatcher's C entry that the host program exports as "wdCommandDispatch".
// Both sides include this header; the layout is fixed (little-endian).

#ifndef VELORIN_WORD_COMMAND_OPERAND_H_
#define VELORIN_WORD_COMMAND_OPERAND_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace word {

// Operand types; dialog fields may add kFieldFlag20 and kFieldFlag40.
inline constexpr std::uint8_t kOperandNone = 0;
inline constexpr std::uint8_t kOperandNumber = 1;
inline constexpr std::uint8_t kOperandText = 4;
inline constexpr std::uint8_t kFieldFlag20 = 0x20;
inline constexpr std::uint8_t kFieldFlag40 = 0x40;

struct CommandOperand {
  // A number in the first four bytes (type 1) or the address of a
  // zero-terminated ANSI text (type 4); bytes, so that no union is read
  // through the wrong member.
  unsigned char value[8];
  // Text result: the receiving buffer's size; text dialog field: its length
  // plus one; otherwise 0.
  std::uint16_t bufferSize;
  std::uint8_t type;
  std::uint8_t reserved1;
  std::uint16_t fieldId;  // dialog field identifier, else 0
  std::uint16_t reserved2;

  std::int32_t Number() const {
    std::int32_t number;
    std::memcpy(&number, value, sizeof number);
    return number;
  }
  void SetNumber(std::int32_t number) {
    std::memset(value, 0, sizeof value);
    std::memcpy(value, &number, sizeof number);
  }
  char* Text() const {
    char* text;
    std::memcpy(&text, value, sizeof text);
    return text;
  }
  void SetText(char* text) {
    std::memset(value, 0, sizeof value);
    std::memcpy(value, &text, sizeof text);
  }
};

static_assert(sizeof(CommandOperand) == 16);
static_assert(offsetof(CommandOperand, value) == 0);
static_assert(offsetof(CommandOperand, bufferSize) == 8);
static_assert(offsetof(CommandOperand, type) == 10);
static_assert(offsetof(CommandOperand, reserved1) == 11);
static_assert(offsetof(CommandOperand, fieldId) == 12);
static_assert(offsetof(CommandOperand, reserved2) == 14);
static_assert(sizeof(void*) <= 8, "a text address must fit the value bytes");

// The dispatcher: command number, dialog options, operand count, the
// operand array, and the result operand (null when no result is expected).
// Returns 0 on success, else an error code.
using CommandDispatchFunction = int (*)(short command, short dialogOptions,
                                        short operandCount,
                                        CommandOperand* operands,
                                        CommandOperand* result);
inline constexpr const char* kCommandDispatchName = "wdCommandDispatch";

}  // namespace word

#endif  // VELORIN_WORD_COMMAND_OPERAND_H_
