/*
 * Stands in for the word processor's one command dispatcher. Dispatch records each call, its
 * operands and its result slot as a DispatchCall, then returns either a failure code planned for
 * the command or what Run returns. Run checks operand shapes and result slots and keeps registered
 * commands and toolbars with their buttons and placement. It answers with the dispatcher's own
 * status codes. InstallDispatcher sets a process-wide pointer, which InstalledDispatcher returns,
 * without taking ownership.
 */
#include "hosts/memory/recording_dispatcher.h"

#include <algorithm>
#include <cstring>

namespace memory_host {

namespace {

// The dispatcher's own codes for what goes wrong in a call.
constexpr int kOk = 0;
constexpr int kNotAvailable = 5003;
constexpr int kWrongArgumentCount = 5004;
constexpr int kWrongParameterType = 5008;
constexpr int kBadParameter = 24;

// The process's installed dispatcher: the host program's one command entry
// reaches it, as the word processor has one dispatcher per process.
RecordingDispatcher* installed = nullptr;

// Only whether both reserved fields were zero is kept, not their values.
RecordedOperand Record(const word::CommandOperand& operand) {
  RecordedOperand recorded;
  recorded.type = operand.type;
  recorded.fieldId = operand.fieldId;
  recorded.bufferSize = operand.bufferSize;
  recorded.reservedBytesZero = operand.reserved1 == 0 && operand.reserved2 == 0;
  if (recorded.IsNumber()) recorded.number = operand.Number();
  if (recorded.IsText() && operand.Text() != nullptr) recorded.text = operand.Text();
  return recorded;
}

// kinds has one letter per operand: 'n' wants a number and any other letter a text. "nt" matches
// exactly two operands, a number then a text.
bool Shaped(const std::vector<RecordedOperand>& operands, const char* kinds) {
  if (operands.size() != std::strlen(kinds)) return false;
  for (size_t i = 0; i < operands.size(); ++i) {
    const bool number = kinds[i] == 'n';
    if (number ? !operands[i].IsNumber() : !operands[i].IsText()) return false;
  }
  return true;
}

}  // namespace

void InstallDispatcher(RecordingDispatcher* dispatcher) { installed = dispatcher; }

RecordingDispatcher* InstalledDispatcher() { return installed; }

int RecordingDispatcher::Dispatch(short command, short dialogOptions, short operandCount,
                                  word::CommandOperand* operands,
                                  word::CommandOperand* result) {
  DispatchCall call;
  call.command = command;
  call.dialogOptions = dialogOptions;
  // A null operand array records no operands, whatever operandCount says.
  for (short i = 0; i < operandCount && operands != nullptr; ++i) {
    call.operands.push_back(Record(operands[i]));
  }
  call.hasResult = result != nullptr;
  if (result != nullptr) {
    call.resultType = result->type;
    call.resultBufferSize = result->bufferSize;
  }
  const auto failure = failures_.find(command);
  // A planned code equal to kOk counts as no plan, so the command runs as usual.
  call.returned = failure != failures_.end() && failure->second != kOk
                      ? failure->second
                      : Run(command, call.operands, result);
  // The record is added after the command has run. A call that fails is recorded as well, with the
  // code it returned.
  calls_.push_back(call);
  return call.returned;
}

int RecordingDispatcher::Run(short command, const std::vector<RecordedOperand>& operands,
                             word::CommandOperand* result) {
  switch (command) {
    case kRegisterCommand:
      if (!Shaped(operands, "nt") && !Shaped(operands, "ntt")) return kWrongArgumentCount;
      // Registering the same name again overwrites its entry. Without a third operand, the stored
      // text is empty.
      commands_[operands[1].text] = operands.size() == 3 ? operands[2].text : "";
      return kOk;
    case kToolbarCount:
      if (!Shaped(operands, "n")) return kWrongArgumentCount;
      if (result == nullptr || result->type != word::kOperandNumber) return kWrongParameterType;
      result->SetNumber(static_cast<std::int32_t>(toolbars_.size()));
      return kOk;
    case kToolbarName: {
      if (!Shaped(operands, "nn")) return kWrongArgumentCount;
      if (result == nullptr || result->type != word::kOperandText || result->Text() == nullptr ||
          result->bufferSize == 0) {
        return kWrongParameterType;
      }
      // Toolbar indexes count from 1, so index 1 names the first toolbar created.
      const int index = operands[0].number;
      if (index < 1 || index > static_cast<int>(toolbars_.size())) return kBadParameter;
      const std::string& name = toolbars_[static_cast<size_t>(index - 1)].name;
      // The name is cut to leave room for the terminator. With bufferSize 5, "Standard" is written
      // as "Stan" and a NUL.
      const size_t length = std::min<size_t>(name.size(), result->bufferSize - 1u);
      std::memcpy(result->Text(), name.data(), length);
      result->Text()[length] = '\0';
      return kOk;
    }
    case kNewToolbar: {
      // The name is found by field id 1 rather than by position, so the other operands may come in
      // any number and order.
      const auto name = std::find_if(operands.begin(), operands.end(), [](const auto& operand) {
        return operand.fieldId == 1 && operand.IsText();
      });
      if (name == operands.end() || name->text.empty()) return kWrongArgumentCount;
      // A second toolbar of the same name is added beside the first. Later lookups reach only the
      // newer one.
      toolbars_.push_back({name->text, {}, {}});
      return kOk;
    }
    case kAddButton: {
      if (!Shaped(operands, "tnnttn")) return kWrongArgumentCount;
      Toolbar* toolbar = FindToolbar(operands[0].text);
      if (toolbar == nullptr) return kBadParameter;
      // The button keeps the two texts at positions 3 and 4 and the numbers at 1, 2 and 5, in that
      // order.
      toolbar->buttons.push_back({operands[3].text, operands[4].text,
                                  {operands[1].number, operands[2].number, operands[5].number}});
      return kOk;
    }
    case kPlaceToolbar: {
      if (!Shaped(operands, "tnnn")) return kWrongArgumentCount;
      Toolbar* toolbar = FindToolbar(operands[0].text);
      if (toolbar == nullptr) return kBadParameter;
      toolbar->placement = {operands[1].number, operands[2].number, operands[3].number};
      return kOk;
    }
    default:
      return kNotAvailable;
  }
}

// The most recently created toolbar of that name (names match exactly, as
// the dispatcher keeps them).
Toolbar* RecordingDispatcher::FindToolbar(const std::string& name) {
  // Searching from the back is what makes the newest of several same-named toolbars win.
  for (auto it = toolbars_.rbegin(); it != toolbars_.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace memory_host
