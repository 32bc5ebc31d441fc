// The commands of the four menus, the default contact, the menus' enabling
// rules, the tool buttons and the double clicks.
//
// Every command that changes or deletes an existing record locks it first
// and releases the table's locks however the command ends; every table whose
// controls a command switches off is switched on again, also after an error.

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

#include "addin/addin_state.h"
#include "browser/controls_off.h"
#include "browser/main_form.h"
#include "browser/record_lock.h"
#include "browser/refusal_texts.h"
#include "browser/table_text.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {

// Table numbers of the read-only flags.
constexpr int kBooks = 0;
constexpr int kOrganizations = 1;
constexpr int kContacts = 2;
constexpr int kPrivatePersons = 3;

}  // namespace

void TfrmMainForm::EnsureControlsOn(TTzDbf& table) {
  while (table.ControlsDisabled()) table.EnableControls();
}

// --- Address books ------------------------------------------------------------------

void TfrmMainForm::ToevoegenAdresboek() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsKeptOn keep(Books());
    if (!hooks_.ExecuteAddressbookEditor) return;
    const std::string id = hooks_.ExecuteAddressbookEditor(EditorMode::Add);
    if (id.empty()) return;
    ControlsOff off(Books());
    LoadAddressbooks(id);
    QCoreApplication::processEvents();
    off.On();
    EnsureControlsOn(Books());
  });
}

void TfrmMainForm::EditAddressbook() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsKeptOn keep(Books());
    RecordLock lock(Books());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!hooks_.ExecuteAddressbookEditor) return;
    const std::string id = hooks_.ExecuteAddressbookEditor(EditorMode::Edit);
    if (id.empty()) return;
    ControlsOff off(Books());
    LoadAddressbooks(id);
    off.On();
    EnsureControlsOn(Books());
  });
}

void TfrmMainForm::DeleteAddressbook() {
  ActionScope action(*this);
  Guarded([this] {
    RecordLock lock(Books());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!Question(2003)) return;
    // Another workstation may have filled the book since the menu opened.
    if (BookHasRecords(Field(Books(), "a_id"))) {
      state_.Dialogs->Information("Velorin", BookNotEmptyText(state_.Language));
      return;
    }
    ControlsOff off(Books());
    Books().DeleteRec();
    LoadAddressbooks();
    QCoreApplication::processEvents();
    off.On();
  });
}

// --- Organizations ------------------------------------------------------------------

void TfrmMainForm::AddOrganization() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsKeptOn keep(Organizations());
    if (!hooks_.ExecuteOrganizationEditor) return;
    if (hooks_.ExecuteOrganizationEditor(EditorMode::Add, -1).empty()) return;
    ResetLetterAfterChange();
    EnsureControlsOn(Organizations());
  });
}

void TfrmMainForm::EditOrganization() {
  ActionScope action(*this);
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
  ActionScope action(*this);
  Guarded([this] {
    RecordLock lock(Organizations());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!Question(2003)) return;
    // Another workstation may have added a contact since the menu opened.
    if (OrganizationHasContacts(Field(Organizations(), "o_id"))) {
      state_.Dialogs->Information("Velorin",
                                  OrganizationHasContactsText(state_.Language));
      return;
    }
    ControlsOff off(Organizations());
    Organizations().DeleteRec();
    QCoreApplication::processEvents();
    off.On();
  });
}

// --- Contact persons ----------------------------------------------------------------

void TfrmMainForm::AddContact() {
  ActionScope action(*this);
  Guarded([this] {
    ControlsKeptOn keep(Contacts());
    if (!hooks_.ExecuteContactEditor) return;
    if (!hooks_.ExecuteContactEditor(EditorMode::Add)) return;
    EnsureControlsOn(Contacts());
  });
}

void TfrmMainForm::EditContact() {
  ActionScope action(*this);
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
  ActionScope action(*this);
  Guarded([this] {
    RecordLock lock(Contacts());
    if (!lock.Take()) {
      MessageInUse();
      return;
    }
    if (!Question(2003)) return;
    ControlsOff off(Contacts());
    Contacts().DeleteRec();
    off.On();
  });
}

void TfrmMainForm::Standaardcontactpersoon1Click() {
  ActionScope action(*this);
  Guarded([this] {
    TTzDbf& contacts = Contacts();
    RecordLock lock(contacts);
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
    TBookmark chosen = contacts.GetBookmark();
    // Clear the old default (at most one, but clear any there are).
    contacts.First();
    while (!contacts.Eof()) {
      if (contacts.GetFieldBool("c_standard")) {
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
  ActionScope action(*this);
  Guarded([this] {
    ControlsKeptOn keep(PrivatePersons());
    if (!hooks_.ExecutePrivatepersonEditor) return;
    if (hooks_.ExecutePrivatepersonEditor(EditorMode::Add).empty()) return;
    ResetLetterAfterChange();
    EnsureControlsOn(PrivatePersons());
  });
}

void TfrmMainForm::EditPrivateperson() {
  ActionScope action(*this);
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
  ActionScope action(*this);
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
    const bool writable = !TableReadOnly(kBooks);
    const bool book = RecordThere(Books(), "a_id");
    ToevoegenAdresboek1->setEnabled(writable);
    EditAddressbook1->setEnabled(writable && book);
    // Only an empty book, counted in the tables: a letter may hide records
    // of the book from the lists.
    DeleteAddressbook1->setEnabled(
        writable && book && !RecordThere(Organizations(), "o_id") &&
        !RecordThere(PrivatePersons(), "pp_id") &&
        !BookHasRecords(Field(Books(), "a_id")));
  });
}

void TfrmMainForm::pmOrganizationsPopup() {
  SwitchPage(0);
  Guarded([this] {
    const bool writable = !TableReadOnly(kOrganizations);
    const bool organization = RecordThere(Organizations(), "o_id");
    AddOrganization1->setEnabled(writable && RecordThere(Books(), "a_id"));
    EditOrganization1->setEnabled(writable && organization);
    DeleteOrganization1->setEnabled(writable && organization &&
                                    !RecordThere(Contacts(), "c_id"));
  });
}

void TfrmMainForm::pmContactsPopup() {
  SwitchPage(0);
  Guarded([this] {
    const bool writable = !TableReadOnly(kContacts);
    const bool contact = RecordThere(Contacts(), "c_id");
    AddContact1->setEnabled(writable && RecordThere(Organizations(), "o_id"));
    EditContact1->setEnabled(writable && contact);
    DeleteContact1->setEnabled(writable && contact);
    Standaardcontactpersoon1->setEnabled(writable);
    Standaardcontactpersoon1->setVisible(contact);
    Standaardcontactpersoon1->setChecked(contact &&
                                         Contacts().GetFieldBool("c_standard"));
  });
}

void TfrmMainForm::pmPrivatepersonsPopup() {
  SwitchPage(1);
  Guarded([this] {
    const bool writable = !TableReadOnly(kPrivatePersons);
    const bool person = RecordThere(PrivatePersons(), "pp_id");
    AddPrivateperson1->setEnabled(writable && RecordThere(Books(), "a_id"));
    EditPrivateperson1->setEnabled(writable && person);
    DeletePrivateperson1->setEnabled(writable && person);
  });
}

// --- Tool buttons and double clicks ------------------------------------------------

void TfrmMainForm::OpenMenuBelow(QMenu* menu, QToolButton* button) {
  // At the button's left edge, just below it.
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TfrmMainForm::btnAddressbooksClick() {
  OpenMenuBelow(pmAddressbooks, btnAddressbooks);
}

void TfrmMainForm::btnOrganizationsClick() {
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
  if (ActivePage() == 0) {
    SwitchPage(1);
    return;
  }
  OpenMenuBelow(pmPrivatepersons, btnPrivatepersons);
}

void TfrmMainForm::dbAdvSGOrganizationsDblClick() {
  bool edit = false;
  Guarded([&] {
    edit = !TableReadOnly(kOrganizations) && RecordThere(Organizations(), "o_id");
  });
  if (edit) EditOrganization();
}

void TfrmMainForm::dbAdvSGContactsDblClick() {
  bool edit = false;
  Guarded([&] {
    edit = !TableReadOnly(kContacts) && RecordThere(Contacts(), "c_id");
  });
  if (edit) EditContact();
}

void TfrmMainForm::dbAdvSGPrivatepersonsDblClick() {
  bool edit = false;
  Guarded([&] {
    edit = !TableReadOnly(kPrivatePersons) && RecordThere(PrivatePersons(), "pp_id");
  });
  if (edit) EditPrivateperson();
}

}  // namespace browser
