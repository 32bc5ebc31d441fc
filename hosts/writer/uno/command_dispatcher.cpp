/*
 * Carries out the add-in's numbered commands on Writer. Dispatch wraps the raw operand array in
 * Operands, which checks the count, types and pointers. Each command case reads the operands it
 * needs, acts on the ToolbarStore or the CommandRegistry, and writes any result through
 * SetNumberResult or SetTextResult. A failed check is thrown as a Failure carrying its result
 * code, and Dispatch turns that, or any other exception, into a returned code, so no exception
 * leaves Dispatch.
 */
#include "hosts/writer/uno/command_dispatcher.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "platform/charset.h"

namespace writer {
namespace {

// Operand type codes, compared only after kFieldFlags has been masked off the record's type.
constexpr std::uint8_t kNumber = 1;
constexpr std::uint8_t kText = 4;
// Dialog fields may carry these on top of their type.
constexpr std::uint8_t kFieldFlags = 0x20 | 0x40;

// Thrown only inside Dispatch and caught there, where `code` becomes the return value.
struct Failure {
  int code;
};

// Reads the operands of one call, checking count and types.
class Operands {
 public:
  // A negative count fails as kArgumentCount, while a zero count may come with a null array.
  Operands(int count, const OperandRecord* records) : count_(count), records_(records) {
    if (count_ < 0) throw Failure{kArgumentCount};
    if (count_ > 0 && records_ == nullptr) throw Failure{kBadPointer};
  }

  int Count() const { return count_; }
  void RequireCount(int low, int high) const {
    if (count_ < low || count_ > high) throw Failure{kArgumentCount};
  }
  // The number is copied out of the value bytes with memcpy rather than a cast, so the alignment
  // of the value bytes does not matter.
  std::int32_t Number(int index) const {
    const OperandRecord& record = At(index, kNumber);
    std::int32_t number;
    std::memcpy(&number, record.value, sizeof number);
    return number;
  }
  std::string Text(int index) const { return TextOf(At(index, kText)); }
  // A dialog field by its identifier.
  const OperandRecord* Field(int fieldId) const {
    // Returns the first record with that field identifier, whatever its position, so kNewToolbar
    // does not depend on the order of the operands.
    for (int i = 0; i < count_; ++i) {
      if (records_[i].fieldId == fieldId) return &records_[i];
    }
    return nullptr;
  }

  // The record's value bytes hold a pointer to a zero-terminated Windows-1252 string. The pointer
  // itself is copied out, and then the text is converted to UTF-8.
  static std::string TextOf(const OperandRecord& record) {
    if ((record.type & ~kFieldFlags) != kText) throw Failure{kWrongType};
    const char* text;
    std::memcpy(&text, record.value, sizeof text);
    if (text == nullptr) throw Failure{kNullString};
    return platform::Cp1252ToUtf8(text);
  }

 private:
  const OperandRecord& At(int index, std::uint8_t type) const {
    if (index >= count_) throw Failure{kArgumentCount};
    if ((records_[index].type & ~kFieldFlags) != type) throw Failure{kWrongType};
    return records_[index];
  }

  int count_;
  const OperandRecord* records_;
};

void SetNumberResult(OperandRecord* result, std::int32_t number) {
  if (result == nullptr) throw Failure{kNilOutput};
  // The whole value is cleared before the four bytes are written, so no older bytes are left
  // beyond the number.
  std::memset(result->value, 0, sizeof result->value);
  std::memcpy(result->value, &number, sizeof number);
}

// Copies as much of the name as the caller's buffer holds, zero-terminated.
void SetTextResult(OperandRecord* result, const std::string& utf8) {
  if (result == nullptr) throw Failure{kNilOutput};
  char* buffer;
  std::memcpy(&buffer, result->value, sizeof buffer);
  if (buffer == nullptr || result->bufferSize == 0) throw Failure{kNilOutput};
  std::string ansi = platform::Utf8ToCp1252(utf8).text;
  // At most bufferSize - 1 bytes are copied, leaving room for the terminator: a buffer of 5 and
  // the name "Standard" give "Stan".
  size_t length = std::min<size_t>(ansi.size(), result->bufferSize - 1u);
  std::memcpy(buffer, ansi.data(), length);
  buffer[length] = '\0';
}

std::string CommandUrl(const std::string& command) { return kCommandProtocol + command; }

}  // namespace

int CommandDispatcher::Dispatch(int command, int /*dialogOptions*/, int operandCount,
                                const OperandRecord* operands, OperandRecord* result) {
  try {
    Operands args(operandCount, operands);
    // Only the low 16 bits select the command, and any higher bits are ignored.
    switch (command & 0xFFFF) {
      case kRegisterCommand: {
        args.RequireCount(2, 3);
        // Read only to check that operand 0 is a number.
        args.Number(0);  // the document the command belongs to: all of Writer
        std::string name = args.Text(1);
        // With two operands, the command's function has the same name as the command.
        std::string function = args.Count() == 3 ? args.Text(2) : name;
        commands_.Register(name, function);
        return kSuccess;
      }
      case kToolbarCount:
        args.RequireCount(0, 1);
        SetNumberResult(result, static_cast<std::int32_t>(toolbars_.Names().size()));
        return kSuccess;
      case kToolbarName: {
        args.RequireCount(1, 2);
        std::int32_t index = args.Number(0);
        std::vector<std::string> names = toolbars_.Names();
        // Indexes start at 1: with three toolbars, 1 gives names[0], while 0 or 4 give
        // kOutOfRange.
        if (index < 1 || static_cast<size_t>(index) > names.size()) return kOutOfRange;
        SetTextResult(result, names[static_cast<size_t>(index) - 1]);
        return kSuccess;
      }
      case kNewToolbar: {
        // The name is found by dialog field identifier 1, not by position, and no operand count is
        // required.
        const OperandRecord* name = args.Field(1);
        if (name == nullptr) return kArgumentCount;
        std::string toolbar = Operands::TextOf(*name);
        if (toolbar.empty()) return kOutOfRange;
        toolbars_.Create(toolbar);
        return kSuccess;
      }
      case kAddButton: {
        args.RequireCount(6, 6);
        std::string toolbar = args.Text(0);
        // Operands 1, 2 and 5 are read only to check that they are numbers.
        args.Number(1);
        args.Number(2);
        std::string commandName = args.Text(3);
        std::string label = args.Text(4);
        args.Number(5);
        // The button's command becomes "vnd.velorin:" plus the command name, such as
        // "vnd.velorin:Velorin", which is the URL CommandInterceptor catches.
        return toolbars_.AddButton(toolbar, CommandUrl(commandName), label) ? kSuccess
                                                                           : kCommandFailed;
      }
      case kPlaceToolbar: {
        args.RequireCount(1, 4);
        // Only the toolbar name is read, so any operands after the first are accepted without
        // checks.
        return toolbars_.Place(args.Text(0)) ? kSuccess : kCommandFailed;
      }
      default:
        return kInvalidCommand;
    }
  } catch (const Failure& failure) {
    return failure.code;
  } catch (const std::exception&) {
    return kCommandFailed;
  } catch (...) {
    // Writer refused (a UNO exception): the command failed.
    return kCommandFailed;
  }
}

}  // namespace writer
