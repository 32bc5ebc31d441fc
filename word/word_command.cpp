/*
 * Builds a command block for the host's dispatcher and runs it. The constructor or Dialog sets the
 * command, the Add methods then fill the operand slots in order, and Dispatch finally hands the
 * block to the dispatcher. Texts are converted to Windows-1252 and held in a std::list owned by
 * the command, so the operand pointers stay valid while the command lives, even as more texts are
 * added. On success a number result is copied out to the caller's buffer; on failure an error box
 * is shown.
 */
#include "word/word_command.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/charset.h"

namespace word {

namespace {

// The number copy is capped at the 8 value bytes, so a resultSize of 4 copies 4 bytes and a
// resultSize of 100 copies 8.
constexpr std::size_t kMaxResultCopy = sizeof(CommandOperand::value);

// The host program's dispatcher, found by name every time: the library may
// be loaded by a program that has none.
CommandDispatchFunction FindDispatcher() {
  // A null name yields a handle to the running program itself, which stays loaded after dlclose,
  // so the address found remains usable.
  void* program = ::dlopen(nullptr, RTLD_NOW);
  if (program == nullptr) return nullptr;
  void* entry = ::dlsym(program, kCommandDispatchName);
  ::dlclose(program);
  // Null when the program exports no such symbol; Dispatch then keeps kNoDispatcher.
  return reinterpret_cast<CommandDispatchFunction>(entry);
}

}  // namespace

WordCommand::WordCommand(int command, std::uint8_t resultType, void* resultBuffer,
                         std::uint16_t resultSize) {
  // Only the low 16 bits are kept, so the stored value is already signed 16-bit.
  block_.command = static_cast<std::int16_t>(command);
  block_.resultBuffer = resultBuffer;
  block_.resultSize = resultSize;
  block_.result.type = resultType;
  // A text result points at the caller's buffer right away, so the dispatcher writes the text
  // there directly; a number result stays zero until a successful dispatch.
  if (resultType == kOperandText) {
    block_.result.SetText(static_cast<char*>(resultBuffer));
    block_.result.bufferSize = resultSize;
  }
}

WordCommand WordCommand::Dialog(int command, std::uint8_t dialogOptions,
                                std::uint8_t fieldFlags) {
  // The result type defaults to none, so Dispatch passes no result operand.
  WordCommand dialog(command);
  dialog.block_.dialogOptions = dialogOptions;
  dialog.block_.fieldFlags = fieldFlags;
  return dialog;
}

CommandOperand& WordCommand::NextOperand() {
  // The count is checked before it is incremented, so the 35th call throws and leaves the block
  // unchanged.
  if (block_.operandCount >= kMaxOperands) {
    throw std::length_error("a command takes at most 34 operands");
  }
  // Slots start zero-filled and each is handed out once, so fields that a caller does not set stay
  // 0.
  return block_.operands[block_.operandCount++];
}

char* WordCommand::HoldText(std::string_view text) {
  texts_.push_back(platform::Utf8ToCp1252(text).text);
  // std::string storage is zero-terminated, and list nodes never move, so this pointer survives
  // later push_backs.
  return texts_.back().data();
}

std::uint8_t WordCommand::FieldType(std::uint8_t type) const {
  // Flags add to the base type: with fieldFlags 3, a text field (4) becomes 4 + 0x40 + 0x20 =
  // 0x64.
  if (block_.fieldFlags & 0x01) type += kFieldFlag40;
  if (block_.fieldFlags & 0x02) type += kFieldFlag20;
  return type;
}

void WordCommand::AddNumber(std::int32_t number) {
  CommandOperand& operand = NextOperand();
  operand.type = kOperandNumber;
  operand.SetNumber(number);
}

void WordCommand::AddText(std::string_view text) {
  CommandOperand& operand = NextOperand();
  operand.type = kOperandText;
  operand.SetText(HoldText(text));
}

void WordCommand::AddField(std::uint16_t fieldId, std::int32_t number) {
  CommandOperand& operand = NextOperand();
  operand.type = FieldType(kOperandNumber);
  operand.fieldId = fieldId;
  operand.SetNumber(number);
}

void WordCommand::AddField(std::uint16_t fieldId, std::string_view text) {
  CommandOperand& operand = NextOperand();
  char* held = HoldText(text);
  operand.type = FieldType(kOperandText);
  operand.fieldId = fieldId;
  // The length is counted on the converted copy, so UTF-8 "é" (2 bytes) becomes one Windows-1252
  // byte and bufferSize is 2.
  operand.bufferSize = static_cast<std::uint16_t>(std::strlen(held) + 1);
  operand.SetText(held);
}

int Dispatch(WordCommand& command, platform::DialogService& dialogs) {
  WrdApiCommand& block = command.Block();
  int code = kNoDispatcher;
  if (CommandDispatchFunction dispatcher = FindDispatcher()) {
    // A result type of none passes null, telling the dispatcher that no result is expected.
    code = dispatcher(static_cast<short>(block.command), block.dialogOptions,
                      static_cast<short>(block.operandCount), block.operands,
                      block.result.type != kOperandNone ? &block.result : nullptr);
  }
  if (code != 0) {
    dialogs.Message("debug", ErrorText(code));
    return code;
  }
  // Only number results are copied here; text results were already written in place through the
  // result operand.
  if (block.result.type == kOperandNumber && block.resultBuffer != nullptr) {
    std::memcpy(block.resultBuffer, block.result.value,
                std::min<std::size_t>(block.resultSize, kMaxResultCopy));
  }
  return code;
}

bool DispatchChecked(WordCommand& command, platform::DialogService& dialogs) {
  const int code = Dispatch(command, dialogs);
  if (code == 0) return true;
  // The caption uses the 16-bit command value, so a command built from 40000 shows "-25536"; this
  // box comes on top of the "debug" box that Dispatch already showed.
  dialogs.Message(std::to_string(static_cast<std::int16_t>(command.Block().command)),
                  ErrorText(code));
  return false;
}

}  // namespace word
