// Which signal of which control runs which handler.

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "browser/grid/db_grid.h"
#include "browser/main_form.h"
#include "browser/pictures/pictures.h"
#include "engine/component/tz_dbf.h"

namespace browser {

void TfrmMainForm::ConnectHandlers() {
  // QComboBox::activated fires only on a user choice, not when code changes the current index.
  connect(cbxAddressbooks, &QComboBox::activated, this,
          &TfrmMainForm::cbxAddressbooksChange);

  // Each tool button's main part emits clicked; its arrow part opens the menu attached in
  // CreateMenus, because NewToolButton sets MenuButtonPopup.
  connect(btnAddressbooks, &QToolButton::clicked, this,
          &TfrmMainForm::btnAddressbooksClick);
  connect(btnOrganizations, &QToolButton::clicked, this,
          &TfrmMainForm::btnOrganizationsClick);
  connect(btnContacts, &QToolButton::clicked, this,
          &TfrmMainForm::btnContactsClick);
  connect(btnPrivatepersons, &QToolButton::clicked, this,
          &TfrmMainForm::btnPrivatepersonsClick);
  connect(btnInfo, &QToolButton::clicked, this, [this] {
    if (hooks_.ShowAbout) hooks_.ShowAbout();
  });
  // Info is enabled only when the ShowAbout hook is set, and the click handler checks the hook
  // again before calling it.
  btnInfo->setEnabled(static_cast<bool>(hooks_.ShowAbout));

  // aboutToShow runs each popup handler just before its menu appears, whether the menu was opened
  // from a tool button, a grid's context menu or OpenMenuBelow.
  connect(pmAddressbooks, &QMenu::aboutToShow, this,
          &TfrmMainForm::pmAddressbooksPopup);
  connect(pmOrganizations, &QMenu::aboutToShow, this,
          &TfrmMainForm::pmOrganizationsPopup);
  connect(pmContacts, &QMenu::aboutToShow, this,
          &TfrmMainForm::pmContactsPopup);
  connect(pmPrivatepersons, &QMenu::aboutToShow, this,
          &TfrmMainForm::pmPrivatepersonsPopup);
  connect(ToevoegenAdresboek1, &QAction::triggered, this,
          &TfrmMainForm::ToevoegenAdresboek);
  connect(EditAddressbook1, &QAction::triggered, this,
          &TfrmMainForm::EditAddressbook);
  connect(DeleteAddressbook1, &QAction::triggered, this,
          &TfrmMainForm::DeleteAddressbook);
  connect(AddOrganization1, &QAction::triggered, this,
          &TfrmMainForm::AddOrganization);
  connect(EditOrganization1, &QAction::triggered, this,
          &TfrmMainForm::EditOrganization);
  connect(DeleteOrganization1, &QAction::triggered, this,
          &TfrmMainForm::DeleteOrganization);
  connect(AddContact1, &QAction::triggered, this, &TfrmMainForm::AddContact);
  connect(EditContact1, &QAction::triggered, this, &TfrmMainForm::EditContact);
  connect(DeleteContact1, &QAction::triggered, this,
          &TfrmMainForm::DeleteContact);
  connect(Standaardcontactpersoon1, &QAction::triggered, this,
          &TfrmMainForm::Standaardcontactpersoon1Click);
  connect(AddPrivateperson1, &QAction::triggered, this,
          &TfrmMainForm::AddPrivateperson);
  connect(EditPrivateperson1, &QAction::triggered, this,
          &TfrmMainForm::EditPrivateperson);
  connect(DeletePrivateperson1, &QAction::triggered, this,
          &TfrmMainForm::DeletePrivateperson);
  connect(Vernieuwen1, &QAction::triggered, this,
          &TfrmMainForm::Vernieuwen1Click);

  // Context menus: the lists' menus and the preview's.
  const std::pair<TvrRzDBGrid*, QMenu*> gridMenus[] = {
      {dbAdvSGOrganizations, pmOrganizations},
      {dbAdvSGContacts, pmContacts},
      {dbAdvSGPrivatepersons, pmPrivatepersons}};
  // Each pair is copied per iteration and captured by value, so every lambda keeps its own grid
  // and menu pointers.
  for (auto [grid, menu] : gridMenus) {
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& at) {
              // The requested position is mapped to the screen through the grid's viewport, not
              // through the grid itself.
              menu->popup(grid->viewport()->mapToGlobal(at));
            });
    // Errors raised by any of the three grids go to ReportError.
    grid->OnError = [this](const std::exception& error) { ReportError(error); };
  }
  dbAdvSGOrganizations->OnLast = [this] { LastOfList(0); };
  dbAdvSGPrivatepersons->OnLast = [this] { LastOfList(2); };
  // The first record: the restriction applied again seeks the list's start.
  dbAdvSGOrganizations->OnFirst = [this] {
    ActionScope action(*model_);
    // With a current address book, FilterOrganizations applies the book restriction again. With
    // none, the cursor simply moves to the first organization.
    if (RecordThere(Books(), "a_id")) {
      FilterOrganizations();
    } else {
      Organizations().First();
    }
  };
  dbAdvSGPrivatepersons->OnFirst = [this] {
    ActionScope action(*model_);
    if (RecordThere(Books(), "a_id")) {
      FilterPrivatepersons();
    } else {
      PrivatePersons().First();
    }
  };
  // The preview's context menu is PopupMenu1, which CreateMenus gives only the Vernieuwen1 item.
  connect(RzMemo1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(RzMemo1->mapToGlobal(at)); });
  connect(dbAdvSGOrganizations, &TvrRzDBGrid::DblClick, this,
          &TfrmMainForm::dbAdvSGOrganizationsDblClick);
  connect(dbAdvSGContacts, &TvrRzDBGrid::DblClick, this,
          &TfrmMainForm::dbAdvSGContactsDblClick);
  connect(dbAdvSGPrivatepersons, &TvrRzDBGrid::DblClick, this,
          &TfrmMainForm::dbAdvSGPrivatepersonsDblClick);

  // The radio groups take the new choice at once and recompose.
  connect(AddressOptions, &QButtonGroup::idClicked, this, [this](int id) {
    // The id is stored before SetExample runs, so the recomposed preview already uses the new
    // choice. The id is the button's 0-based index, assigned in CreatePreviewArea.
    addressOption_ = id;
    Guarded([this] { SetExample(); });
  });
  connect(ContactPlacement, &QButtonGroup::idClicked, this, [this](int id) {
    placement_ = id;
    Guarded([this] { SetExample(); });
  });
  connect(WritingStyle, &QButtonGroup::idClicked, this, [this](int id) {
    writingStyle_ = id;
    Guarded([this] { SetExample(); });
  });

  connect(btnSelect, &QPushButton::clicked, this, &TfrmMainForm::btnSelectClick);
  connect(btnClose, &QPushButton::clicked, this, &TfrmMainForm::btnCloseClick);
  connect(btnExtraInstellingen, &QPushButton::clicked, this,
          &TfrmMainForm::btnExtraInstellingenClick);
  // kind is captured by value, so each of the three Info buttons passes its own InfoKind. When
  // ShowInformation is not set, the click does nothing.
  auto info = [this](QPushButton* button, InfoKind kind) {
    connect(button, &QPushButton::clicked, this, [this, kind] {
      if (hooks_.ShowInformation) hooks_.ShowInformation(*this, kind);
    });
  };
  info(bbtnInfoOrganisatie, InfoKind::Organization);
  info(bbtnInfoContactpersoon, InfoKind::Contact);
  info(bbtnInfoPrivePersoon, InfoKind::PrivatePerson);

  // Sort choices, search boxes and the letter strip.
  connect(RzComboBox1, &QComboBox::activated, this,
          &TfrmMainForm::RzComboBox1Change);
  connect(RzComboBox2, &QComboBox::activated, this,
          &TfrmMainForm::RzComboBox2Change);
  connect(RzComboBox3, &QComboBox::activated, this,
          &TfrmMainForm::RzComboBox3Change);
  const std::pair<QLineEdit*, void (TfrmMainForm::*)()> searches[] = {
      {RzButtonEdit1, &TfrmMainForm::RzButtonEdit1ButtonClick},
      {RzButtonEdit2, &TfrmMainForm::RzButtonEdit2ButtonClick},
      {RzButtonEdit3, &TfrmMainForm::RzButtonEdit3ButtonClick}};
  for (auto [box, search] : searches) {
    // The find action is a trailing icon inside each line edit, and triggering it runs that box's
    // own search handler from the table above.
    QAction* find = box->addAction(FindIcon(), QLineEdit::TrailingPosition);
    // The Enter key in the box searches too (eventFilter).
    connect(find, &QAction::triggered, this, search);
  }
  connect(RzStringGrid1, &QTableWidget::currentCellChanged, this,
          [this](int row, int, int previousRow, int) {
            // settingLetter_ suppresses the handler while code moves the selection. Row -1 (no
            // current cell) is ignored, and a move within the same row does not run the click
            // again.
            if (!settingLetter_ && row >= 0 && row != previousRow) {
              RzStringGrid1Click();
            }
          });
}

}  // namespace browser
