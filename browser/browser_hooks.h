// What the address-book window asks of windows and services that are not its
// own: the record editors, the information and test-data windows, the
// personal settings and the insertion into the document. Each is a function
// the add-in fills in; one left empty is simply not there (an editor then
// counts as closed without OK, an Info button stays disabled).

#ifndef VELORIN_BROWSER_BROWSER_HOOKS_H_
#define VELORIN_BROWSER_BROWSER_HOOKS_H_

#include <functional>
#include <string>

#include "browser/print/label_addresses.h"
#include "output/composed_address.h"
#include "settings/shared_settings.h"
#include "word/word_host.h"

namespace browser {

class TfrmMainForm;

enum class EditorMode { Add, Edit };

// The three record kinds that have an information window.
enum class InfoKind { Organization, Contact, PrivatePerson };

struct BrowserHooks {
  // Each editor is modal and works on its table's current record (edit) or
  // appends a child of the parent table's current record (add).
  // The address book's identifier on OK, else empty.
  std::function<std::string(EditorMode)> ExecuteAddressbookEditor;
  // `startPage` 0 to 2 opens that address page, -1 none. The upper-cased
  // organization name on OK, else empty.
  std::function<std::string(EditorMode, int startPage)>
      ExecuteOrganizationEditor;
  // True on OK.
  std::function<bool(EditorMode)> ExecuteContactEditor;
  // The upper-cased last name on OK, else empty.
  std::function<std::string(EditorMode)> ExecutePrivatepersonEditor;

  // The information window of the current record of `kind`, in the
  // writing style chosen in `window`.
  std::function<void(TfrmMainForm& window, InfoKind)> ShowInformation;
  // The product's about window (the toolbar's Info button).
  std::function<void()> ShowAbout;
  // The test-data window (the hidden key sequence in `window`, whose book
  // list then shows the books the run added).
  std::function<void(TfrmMainForm& window)> ShowTestData;
  // The personal-settings window; returns its result: 1 saved, 0 closed,
  // 99 personal settings discarded.
  std::function<int()> ShowPersonalSettings;

  // Types the block into the document (output::InsertAddress); host errors
  // are word::HostError.
  std::function<void(word::Application&, const std::string& blockText,
                     const output::ComposedAddress&, const SharedSettings&,
                     int language)>
      InsertAddress;

  // The envelope dialog, over `window`, for the address Select would
  // insert.
  std::function<void(TfrmMainForm& window, const print::PrintBlock&)> ShowEnvelope;
  // The label dialog, over `window`, for the list it shows or its current
  // record.
  std::function<void(TfrmMainForm& window, const LabelAddresses&)> ShowLabels;
};

// The result of the personal-settings window that discards the settings.
inline constexpr int kPersonalSettingsDiscarded = 99;

}  // namespace browser

#endif  // VELORIN_BROWSER_BROWSER_HOOKS_H_
