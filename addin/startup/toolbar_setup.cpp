/*
 * Registers the add-in's command with the word processor's command dispatcher and creates its
 * toolbar when needed. Every call is a WordCommand with operands, sent by Dispatch or
 * DispatchChecked, which report failures in boxes. Results such as the toolbar count and names
 * come back through buffers passed with the command.
 */
#include "addin/startup/toolbar_setup.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/charset.h"
#include "word/word_command.h"

namespace addin {

using word::Dispatch;
using word::DispatchChecked;
using word::kOperandNumber;
using word::kOperandText;
using word::WordCommand;

namespace {

constexpr const char* kCommandName = "Velorin";
constexpr const char* kFunctionName = "Velorin";
constexpr std::uint16_t kToolbarNameBuffer = 80;

void RegisterCommand(int documentId, platform::DialogService& dialogs) {
  WordCommand command(kRegisterCommandCommand);
  command.AddNumber(documentId);
  command.AddText(kCommandName);
  // The function name is added as an operand only when it is non-empty.
  if (*kFunctionName != '\0') command.AddText(kFunctionName);
  Dispatch(command, dialogs);
}

int ToolbarCount(platform::DialogService& dialogs) {
  std::int32_t count = 0;
  WordCommand command(kToolbarCountCommand, kOperandNumber, &count, sizeof count);
  command.AddNumber(1);
  // A failed count gives 0, so HasToolbar finds nothing and the toolbar is created.
  return DispatchChecked(command, dialogs) ? count : 0;
}

bool HasToolbar(const std::string& toolbarName, platform::DialogService& dialogs) {
  // Toolbars are numbered from 1; the search runs from the last down to the first.
  for (int index = ToolbarCount(dialogs); index >= 1; --index) {
    if (ToolbarName(index, dialogs) == toolbarName) return true;
  }
  return false;
}

void CreateToolbar(const std::string& toolbarName, const std::string& buttonText,
                   platform::DialogService& dialogs) {
  WordCommand toolbar = WordCommand::Dialog(kNewToolbarCommand, 2, 2);
  toolbar.AddField(1, toolbarName);
  toolbar.AddField(3, 0);
  DispatchChecked(toolbar, dialogs);

  WordCommand button(kAddButtonCommand);
  button.AddText(toolbarName);
  button.AddNumber(1);
  button.AddNumber(2);
  button.AddText(kCommandName);
  button.AddText(buttonText);
  button.AddNumber(1);
  Dispatch(button, dialogs);

  WordCommand place(kPlaceToolbarCommand);
  place.AddText(toolbarName);
  place.AddNumber(1);
  place.AddNumber(0);
  place.AddNumber(400);
  Dispatch(place, dialogs);
}

}  // namespace

std::string ToolbarName(int index, platform::DialogService& dialogs) {
  char buffer[kToolbarNameBuffer] = {};
  WordCommand command(kToolbarNameCommand, kOperandText, buffer, sizeof buffer);
  command.AddNumber(index);
  command.AddNumber(1);
  // A nonzero result means the call failed, and the result is an empty name.
  if (Dispatch(command, dialogs) != 0) return {};
  // A dispatcher that filled the whole buffer left no zero byte.
  const std::size_t length = strnlen(buffer, sizeof buffer);
  // With the 80-byte buffer holding a 60-character name, the name is cut to 51 characters and then
  // converted from CP1252 to UTF-8.
  return platform::Cp1252ToUtf8(std::string_view(buffer, std::min(length, kToolbarNameLength)));
}

void RegisterCommandAndToolbar(int documentId, const std::string& toolbarName,
                               const std::string& buttonText,
                               platform::DialogService& dialogs) {
  RegisterCommand(documentId, dialogs);
  // The command is registered on every load, but the toolbar is created only when no toolbar of
  // that name exists, so repeated loads do not add a second one.
  if (!HasToolbar(toolbarName, dialogs)) CreateToolbar(toolbarName, buttonText, dialogs);
}

}  // namespace addin
