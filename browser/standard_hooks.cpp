#include "browser/standard_hooks.h"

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

// The writing style chosen in the address-book window: the windows it opens
// take it.
int ChosenWritingStyle(const TfrmMainForm& window, const AddinServices& addin) {
  const int chosen = window.WritingStyle->checkedId();
  return chosen >= 0 ? chosen : addin.DefaultWritingStyle();
}

// What the envelope and label dialogs need of the add-in, as it is now.
PrintContext PrintContextOf(const WindowContext& context) {
  PrintContext print;
  print.language = context.Language();
  print.files = context.Files();
  print.settings = context.addin.Settings();
  print.programFolder = context.addin.ProgramFolder();
  print.dialogs = &context.Dialogs();
  return print;
}

}  // namespace

BrowserHooks StandardHooks(AddinServices& addin, ModalRunner runModal,
                           UrlOpener openUrl) {
  // Shared by every hook; lives as long as the window that holds them.
  auto context = std::make_shared<WindowContext>(WindowContext{addin, std::move(runModal)});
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
  hooks.ShowInformation = [context](TfrmMainForm& window, InfoKind kind) {
    ShowInformation(*context, kind, ChosenWritingStyle(window, context->addin));
  };
  hooks.ShowAbout = [context, openUrl] { ShowAbout(*context, openUrl); };
  hooks.ShowTestData = [context, counters](TfrmMainForm& window) {
    const std::string chosenBook = context->Data().TzDbf1.GetFieldStr("a_id");
    ShowTestData(*context, *counters);
    // The books added appear in the list; the chosen one stays chosen.
    window.LoadAddressbooks(chosenBook);
  };
  hooks.ShowPersonalSettings = [context] { return ShowPersonalSettings(*context); };
  hooks.ShowEnvelope = [context](TfrmMainForm& window, const print::PrintBlock& block) {
    ShowEnvelopeDialog(PrintContextOf(*context), block, &window, context->runModal);
  };
  hooks.ShowLabels = [context](TfrmMainForm& window, const LabelAddresses& addresses) {
    ShowLabelsDialog(PrintContextOf(*context), addresses, &window, context->runModal);
  };
  return hooks;
}

}  // namespace browser
