// The commands of the four menus, the default contact, the menus' enabling
// rules, the tool buttons and the double clicks.
//
// Every command that changes or deletes an existing record locks it first
// and releases the table's locks however the command ends; every table whose
// controls a command switches off is switched on again, also after an error.

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

#include "browser/controls_off.h"
#include "browser/main_form.h"
#include "browser/record_lock.h"
#include "browser/refusal_texts.h"
#include "browser/table_text.h"
#include "engine/component/tz_dbf.h"
#include "platform/dialog_service.h"

namespace browser {

// The loop keeps calling EnableControls until ControlsDisabled reports false, so a table left with
// two outstanding disables gets two calls and still ends with its controls on.
void TfrmMainForm::EnsureControlsOn(TTzDbf& table) {
  while (table.ControlsDisabled()) table.EnableControls();
}

// --- Address books ------------------------------------------------------------------

void TfrmMainForm::ToevoegenAdresboek() {
  ActionScope action(*model_);
  // The editor hook is optional: when it is not set, or when it returns an empty id, the command
  // ends before the book list is touched.
  Guarded([this] {
    ControlsKeptOn keep(Books());
    if (!hooks_.ExecuteAddressbookEditor) return;
    const std::string id = hooks_.ExecuteAddressbookEditor(EditorMode::Add);
    if (id.empty()) return;
    ControlsOff off(Books());
    // The list is rebuilt with the id the editor returned while the books table's controls are
    // off; processEvents then lets queued events run before the controls are switched on again.
    LoadAddressbooks(id);
    QCoreApplication::processEvents();
    off.On();
    // After off.On(), this also clears any disable still outstanding on the books table, so its
    // controls end up on.
    EnsureControlsOn(Books());
  });
}

void TfrmMainForm::EditAddressbook() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(Books());
    // The current book is locked before the editor opens; if the lock cannot be taken, the in-use
    // message is shown and the editor never runs.
    RecordLock lock(Books());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!hooks_.ExecuteAddressbookEditor) return;
    const std::string id = hooks_.ExecuteAddressbookEditor(EditorMode::Edit);
    if (id.empty()) return;
    ControlsOff off(Books());
    // Unlike adding a book, editing does not call processEvents between the reload and switching
    // the controls back on.
    LoadAddressbooks(id);
    off.On();
    EnsureControlsOn(Books());
  });
}

void TfrmMainForm::DeleteAddressbook() {
  ActionScope action(*model_);
  Guarded([this] {
    // No ControlsKeptOn here. The lock is taken before the question is asked, so the record stays
    // locked while the user answers.
    RecordLock lock(Books());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    // All four deletes in this file ask Question(2003); a negative answer ends the command with
    // nothing changed.
    if (!Question(2003)) return;
    // Another workstation may have filled the book since the menu opened.
    if (model_->BookHasRecords(Field(Books(), "a_id"))) {
      addin_.Dialogs().Information("Velorin", BookNotEmptyText(addin_.Language()));
      return;
    }
    ControlsOff off(Books());
    // The record is deleted and the book list is rebuilt without an id, both while the books
    // table's controls are off.
    Books().DeleteRec();
    LoadAddressbooks();
    QCoreApplication::processEvents();
    off.On();
  });
}

// --- Organizations ------------------------------------------------------------------

void TfrmMainForm::AddOrganization() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(Organizations());
    if (!hooks_.ExecuteOrganizationEditor) return;
    // Only emptiness of the editor's result is tested and the value is discarded;
    // ResetLetterAfterChange runs only after the editor returns a non-empty result.
    if (hooks_.ExecuteOrganizationEditor(EditorMode::Add, -1).empty()) return;
    ResetLetterAfterChange();
    EnsureControlsOn(Organizations());
  });
}

void TfrmMainForm::EditOrganization() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(Organizations());
    RecordLock lock(Organizations());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!hooks_.ExecuteOrganizationEditor) return;
    // The editor opens on the page of the address the preview shows.
    const std::string name =
        hooks_.ExecuteOrganizationEditor(EditorMode::Edit, addressOption_);
    if (name.empty()) return;
    ResetLetterAfterChange();
    EnsureControlsOn(Organizations());
  });
}

void TfrmMainForm::DeleteOrganization() {
  ActionScope action(*model_);
  Guarded([this] {
    RecordLock lock(Organizations());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!Question(2003)) return;
    // Another workstation may have added a contact since the menu opened.
    if (model_->OrganizationHasContacts(Field(Organizations(), "o_id"))) {
      addin_.Dialogs().Information("Velorin",
                                   OrganizationHasContactsText(addin_.Language()));
      return;
    }
    ControlsOff off(Organizations());
    // Unlike the address-book delete, nothing is reloaded after DeleteRec; only processEvents runs
    // before the controls come back on.
    Organizations().DeleteRec();
    QCoreApplication::processEvents();
    off.On();
  });
}

// --- Contact persons ----------------------------------------------------------------

void TfrmMainForm::AddContact() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(Contacts());
    if (!hooks_.ExecuteContactEditor) return;
    // The contact editor hook returns a bool rather than a string, and false ends the command.
    if (!hooks_.ExecuteContactEditor(EditorMode::Add)) return;
    EnsureControlsOn(Contacts());
  });
}

void TfrmMainForm::EditContact() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(Contacts());
    RecordLock lock(Contacts());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!hooks_.ExecuteContactEditor) return;
    if (!hooks_.ExecuteContactEditor(EditorMode::Edit)) return;
    EnsureControlsOn(Contacts());
  });
}

void TfrmMainForm::DeleteContact() {
  ActionScope action(*model_);
  Guarded([this] {
    RecordLock lock(Contacts());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!Question(2003)) return;
    // A contact delete has no dependants check and no processEvents step, unlike the organization
    // delete.
    ControlsOff off(Contacts());
    Contacts().DeleteRec();
    off.On();
  });
}

void TfrmMainForm::Standaardcontactpersoon1Click() {
  ActionScope action(*model_);
  Guarded([this] {
    TTzDbf& contacts = Contacts();
    RecordLock lock(contacts);
    // The current contact's flag picks the branch. When it is set, the command clears it on this
    // record only after Question(2006). When it is unset, the command makes this contact the only
    // default after Question(2005). The lock is built in both branches, but it is taken here only
    // for clearing.
    if (contacts.GetFieldBool("c_standard")) {
      if (!lock.Take()) {
        MessageInUse();
        return;
      }
      if (!Question(2006)) return;
      ControlsOff off(contacts);
      contacts.PutFieldBool("c_standard", false);
      contacts.ReplaceRec();
      QCoreApplication::processEvents();
      off.On();
      return;
    }
    if (!Question(2005)) return;
    ControlsOff off(contacts);
    // The bookmark keeps the chosen contact while the scan below moves the cursor through the
    // whole table; it is freed on both ways out.
    TBookmark chosen = contacts.GetBookmark();
    // Clear the old default (at most one, but clear any there are).
    contacts.First();
    while (!contacts.Eof()) {
      if (contacts.GetFieldBool("c_standard")) {
        // Old defaults are locked with RLock directly, not through RecordLock. If one cannot be
        // locked, Message(2007) is shown and the scan stops on it: defaults cleared before it stay
        // cleared, and the chosen contact is not marked.
        if (!contacts.RLock()) {
          Message(2007);
          QCoreApplication::processEvents();
          off.On();
          contacts.FreeBookmark(chosen);
          return;  // stays on that contact; nothing more changes
        }
        contacts.PutFieldBool("c_standard", false);
        contacts.ReplaceRec();
      }
      contacts.Next();
    }
    // The chosen contact's own lock is taken only after the scan. If that fails, the in-use
    // message is shown and the flag is not set.
    contacts.GotoBookmark(chosen);
    contacts.FreeBookmark(chosen);
    if (lock.Take()) {
      contacts.PutFieldBool("c_standard", true);
      contacts.ReplaceRec();
    } else {
      MessageInUse();
    }
    QCoreApplication::processEvents();
    off.On();
  });
}

// --- Private persons --------------------------------------------------------------

void TfrmMainForm::AddPrivateperson() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(PrivatePersons());
    if (!hooks_.ExecutePrivatepersonEditor) return;
    if (hooks_.ExecutePrivatepersonEditor(EditorMode::Add).empty()) return;
    ResetLetterAfterChange();
    EnsureControlsOn(PrivatePersons());
  });
}

void TfrmMainForm::EditPrivateperson() {
  ActionScope action(*model_);
  Guarded([this] {
    ControlsKeptOn keep(PrivatePersons());
    RecordLock lock(PrivatePersons());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!hooks_.ExecutePrivatepersonEditor) return;
    if (hooks_.ExecutePrivatepersonEditor(EditorMode::Edit).empty()) return;
    ResetLetterAfterChange();
    EnsureControlsOn(PrivatePersons());
  });
}

void TfrmMainForm::DeletePrivateperson() {
  ActionScope action(*model_);
  Guarded([this] {
    RecordLock lock(PrivatePersons());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!Question(2003)) return;
    ControlsOff off(PrivatePersons());
    PrivatePersons().DeleteRec();
    QCoreApplication::processEvents();
    off.On();
  });
}

// --- Menu enabling -------------------------------------------------------------------

void TfrmMainForm::pmAddressbooksPopup() {
  Guarded([this] {
    const MenuItems items = model_->AddressbookMenu();
    // Each time the menu opens, the model is asked again, so the enabled states follow the current
    // record and table state at that moment.
    ToevoegenAdresboek1->setEnabled(items.add);
    EditAddressbook1->setEnabled(items.edit);
    DeleteAddressbook1->setEnabled(items.remove);
  });
}

void TfrmMainForm::pmOrganizationsPopup() {
  // SwitchPage runs outside Guarded, so page 0 (organizations and contacts) is shown even if the
  // model query below fails.
  SwitchPage(0);
  Guarded([this] {
    const MenuItems items = model_->OrganizationMenu();
    AddOrganization1->setEnabled(items.add);
    EditOrganization1->setEnabled(items.edit);
    DeleteOrganization1->setEnabled(items.remove);
  });
}

void TfrmMainForm::pmContactsPopup() {
  SwitchPage(0);
  Guarded([this] {
    const MenuItems items = model_->ContactMenu();
    AddContact1->setEnabled(items.add);
    EditContact1->setEnabled(items.edit);
    DeleteContact1->setEnabled(items.remove);
    // The default-contact item takes its enabled, visible and checked states from the same
    // ContactMenu result as the other three items.
    Standaardcontactpersoon1->setEnabled(items.standardEnabled);
    Standaardcontactpersoon1->setVisible(items.standardVisible);
    Standaardcontactpersoon1->setChecked(items.standardChecked);
  });
}

void TfrmMainForm::pmPrivatepersonsPopup() {
  // Private persons are on page 1, so their menu switches to that page first.
  SwitchPage(1);
  Guarded([this] {
    const MenuItems items = model_->PrivatepersonMenu();
    AddPrivateperson1->setEnabled(items.add);
    EditPrivateperson1->setEnabled(items.edit);
    DeletePrivateperson1->setEnabled(items.remove);
  });
}

// --- Tool buttons and double clicks ------------------------------------------------

void TfrmMainForm::OpenMenuBelow(QMenu* menu, QToolButton* button) {
  // At the button's left edge, just below it.
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TfrmMainForm::btnAddressbooksClick() {
  // The address-book button always opens its menu. With a button 24 pixels high, OpenMenuBelow
  // puts the menu's top-left corner at button point (0, 24), mapped to screen coordinates.
  OpenMenuBelow(pmAddressbooks, btnAddressbooks);
}

void TfrmMainForm::btnOrganizationsClick() {
  // While page 1 is showing, a click only switches to page 0, and the menu opens on a later click.
  if (ActivePage() == 1) {
    SwitchPage(0);
    return;
  }
  OpenMenuBelow(pmOrganizations, btnOrganizations);
}

void TfrmMainForm::btnContactsClick() {
  if (ActivePage() == 1) {
    SwitchPage(0);
    return;
  }
  OpenMenuBelow(pmContacts, btnContacts);
}

void TfrmMainForm::btnPrivatepersonsClick() {
  // This mirrors the organization button: from page 0 a click switches to page 1 without opening
  // the menu.
  if (ActivePage() == 0) {
    SwitchPage(1);
    return;
  }
  OpenMenuBelow(pmPrivatepersons, btnPrivatepersons);
}

void TfrmMainForm::dbAdvSGOrganizationsDblClick() {
  bool edit = false;
  // edit starts false, so if the model query fails inside Guarded the double click opens nothing.
  // Otherwise it follows the same rule that enables the menu's edit item.
  Guarded([&] { edit = model_->OrganizationMenu().edit; });
  if (edit) EditOrganization();
}

void TfrmMainForm::dbAdvSGContactsDblClick() {
  bool edit = false;
  Guarded([&] { edit = model_->ContactMenu().edit; });
  if (edit) EditContact();
}

void TfrmMainForm::dbAdvSGPrivatepersonsDblClick() {
  bool edit = false;
  Guarded([&] { edit = model_->PrivatepersonMenu().edit; });
  if (edit) EditPrivateperson();
}

}  // namespace browser
