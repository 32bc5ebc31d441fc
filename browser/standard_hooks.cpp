#include "browser/standard_hooks.h"

#include <QApplication>
#include <QButtonGroup>
#include <memory>

#include "browser/editors/addressbook_editor.h"
#include "browser/editors/contact_editor.h"
#include "browser/editors/organization_editor.h"
#include "browser/editors/privateperson_editor.h"
#include "browser/info/information_window.h"
#include "browser/main_form.h"
#include "browser/personal/personal_settings_window.h"
#include "browser/print/envelope_dialog.h"
#include "browser/print/labels_dialog.h"
#include "browser/testdata/test_data_window.h"

namespace browser {

namespace {

// The address-book window that runs the hook: the windows it opens take
// its writing style, and it shows the books a test-data run added.
TfrmMainForm* ShowingMainForm() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = qobject_cast<TfrmMainForm*>(widget);
    if (form != nullptr && form->isVisible()) return form;
  }
  return nullptr;
}

// What the envelope and label dialogs need of the add-in, as it is now.
PrintContext PrintContextOf(const WindowContext& context) {
  PrintContext print;
  print.language = context.Language();
  print.files = context.Files();
  print.settings = context.state.Settings;
  print.programFolder = context.state.ProgramFolder;
  print.dialogs = &context.Dialogs();
  return print;
}

int ChosenWritingStyle(const addin::AddinState& state) {
  TfrmMainForm* form = ShowingMainForm();
  if (form != nullptr && form->WritingStyle->checkedId() >= 0) {
    return form->WritingStyle->checkedId();
  }
  return state.WritingStyle;
}

}  // namespace

BrowserHooks StandardHooks(addin::AddinState& state, ModalRunner runModal,
                           UrlOpener openUrl) {
  // Shared by every hook; lives as long as the window that holds them.
  auto context = std::make_shared<WindowContext>(WindowContext{state, std::move(runModal)});
  if (!openUrl) openUrl = &OpenInWebBrowser;
  // The test-data numbers run on for the life of the add-in.
  auto counters = std::make_shared<TestDataCounters>();

  BrowserHooks hooks;
  hooks.ExecuteAddressbookEditor = [context](EditorMode mode) {
    return ExecuteAddressbookEditor(*context, mode);
  };
  hooks.ExecuteOrganizationEditor = [context](EditorMode mode, int startPage) {
    return ExecuteOrganizationEditor(*context, mode, startPage);
  };
  hooks.ExecuteContactEditor = [context](EditorMode mode) {
    return ExecuteContactEditor(*context, mode);
  };
  hooks.ExecutePrivatepersonEditor = [context](EditorMode mode) {
    return ExecutePrivatepersonEditor(*context, mode);
  };
  hooks.ShowInformation = [context](InfoKind kind) {
    ShowInformation(*context, kind, ChosenWritingStyle(context->state));
  };
  hooks.ShowAbout = [context, openUrl] { ShowAbout(*context, openUrl); };
  hooks.ShowTestData = [context, counters] {
    const std::string chosenBook = context->Data().TzDbf1.GetFieldStr("a_id");
    ShowTestData(*context, *counters);
    // The books added appear in the list; the chosen one stays chosen.
    if (TfrmMainForm* form = ShowingMainForm()) form->LoadAddressbooks(chosenBook);
  };
  hooks.ShowPersonalSettings = [context] { return ShowPersonalSettings(*context); };
  hooks.ShowEnvelope = [context](const print::PrintBlock& block) {
    ShowEnvelopeDialog(PrintContextOf(*context), block, ShowingMainForm(), context->runModal);
  };
  hooks.ShowLabels = [context](const LabelAddresses& addresses) {
    ShowLabelsDialog(PrintContextOf(*context), addresses, ShowingMainForm(), context->runModal);
  };
  return hooks;
}

}  // namespace browser
