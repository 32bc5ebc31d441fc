// TfrmMainForm: the address-book window.
//
// The user chooses an address book, browses its organizations with the
// contact persons of the current organization (page 0) or its private
// persons (page 1), adds, changes and deletes records through the tool
// buttons' menus and the lists' context menus, and sees the composed address
// of the current record in the preview, which Select types into the
// document.
//
// The window keeps no copy of the records: each list is a grid on one table
// of the data module, and what it shows is set by positioning the table on
// its index and giving it a while-condition. A change of current record runs
// the data-change handlers of the four data sources as one cascade, and the
// handler that started it refreshes the preview once. That logic, with the
// menus' enabling rules and the delete-rule probes, is MainFormModel's
// (main_form_model.h), which works without widgets; the handlers here
// forward to it.
//
// The controls are public under their designer names, and the handlers are
// public, so that tests drive the window as a user would.

#ifndef VELORIN_BROWSER_MAIN_FORM_H_
#define VELORIN_BROWSER_MAIN_FORM_H_

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/browser_hooks.h"
#include "browser/common/addin_services.h"
#include "browser/hidden_key_sequence.h"
#include "browser/main_form_model.h"
#include "output/composed_address.h"
#include "output/current_records.h"
#include "platform/db/data_source.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class TTzDbf;

namespace browser {

class TvrRzDBGrid;

class TfrmMainForm : public QDialog {
  Q_OBJECT

 public:
  // Runs FormCreate over the add-in's services (which outlive the window):
  // loads the settings, fills the book list and the lists of the chosen book.
  TfrmMainForm(AddinServices& addin, BrowserHooks hooks,
               QWidget* parent = nullptr);
  ~TfrmMainForm() override;

  // Detaches the window from the tables (before the data module goes while
  // the window's own destruction is still pending).
  void ReleaseTables();

  // --- Controls -------------------------------------------------------------
  QWidget* RzToolbar1;
  QComboBox* cbxAddressbooks;
  QToolButton* btnAddressbooks;
  QToolButton* btnOrganizations;
  QToolButton* btnContacts;
  QToolButton* btnPrivatepersons;
  QToolButton* btnHelp;  // designed invisible
  QToolButton* btnInfo;
  QTableWidget* RzStringGrid1;  // the letter strip
  QStackedWidget* RzPageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  TvrRzDBGrid* dbAdvSGOrganizations;
  TvrRzDBGrid* dbAdvSGContacts;
  TvrRzDBGrid* dbAdvSGPrivatepersons;
  QComboBox* RzComboBox1;
  QComboBox* RzComboBox2;
  QComboBox* RzComboBox3;
  QLineEdit* RzButtonEdit1;
  QLineEdit* RzButtonEdit2;
  QLineEdit* RzButtonEdit3;
  QPushButton* bbtnInfoOrganisatie;
  QPushButton* bbtnInfoContactpersoon;
  QPushButton* bbtnInfoPrivePersoon;
  QPlainTextEdit* RzMemo1;
  QGroupBox* RzRadioGroup1;
  QGroupBox* RzRadioGroup2;
  QGroupBox* RzRadioGroup3;
  QButtonGroup* AddressOptions;    // the items of RzRadioGroup1
  QButtonGroup* ContactPlacement;  // the items of RzRadioGroup2
  QButtonGroup* WritingStyle;      // the items of RzRadioGroup3
  QPushButton* btnSelect;
  QPushButton* btnClose;
  QPushButton* btnExtraInstellingen;
  QPushButton* btnEnvelope;  // "Envelope..." (main_form_print.cpp)
  QLabel* Image1;

  QMenu* pmAddressbooks;
  QAction* ToevoegenAdresboek1;
  QAction* EditAddressbook1;
  QAction* DeleteAddressbook1;
  QAction* ImportAddresses1;  // "Import..." (main_form_exchange.cpp)
  QAction* ExportAddresses1;  // "Export..."
  QMenu* pmOrganizations;
  QAction* AddOrganization1;
  QAction* EditOrganization1;
  QAction* DeleteOrganization1;
  QMenu* pmContacts;
  QAction* AddContact1;
  QAction* EditContact1;
  QAction* DeleteContact1;
  QAction* Standaardcontactpersoon1;
  QMenu* pmPrivatepersons;
  QAction* AddPrivateperson1;
  QAction* EditPrivateperson1;
  QAction* DeletePrivateperson1;
  QAction* LabelsOrganizations1;  // "Labels..." (main_form_print.cpp)
  QAction* LabelsPrivatepersons1;
  QMenu* PopupMenu1;
  QAction* Vernieuwen1;

  TDataSource DataSource1;
  TDataSource DataSource2;
  TDataSource DataSource3;
  TDataSource DataSource4;

  // --- State ----------------------------------------------------------------
  int DataChangeOrigin() const { return model_->DataChangeOrigin(); }
  // 0 organizations and contacts, 1 private persons.
  int ActivePage() const;
  // The radio groups' choices (-1 when none).
  int AddressOption() const { return addressOption_; }
  // The address parts of the last composition (for the insertion).
  const output::ComposedAddress& Composed() const { return composed_; }
  // How often the preview was composed (each SetExample).
  int PreviewCount() const { return previewCount_; }
  // The letter strip's row (0 "All", 1 to 26 "A" to "Z", 27 "0..9").
  int LetterRow() const;
  // The current page shows a current record (an organization on page 0, a
  // private person on page 1).
  bool CurrentPageHasRecord();
  // The preview text as the insertion takes it (lines joined with CR LF).
  std::string PreviewText() const;

  // Runs the window modally (QDialog::exec by default; tests replace it).
  using ModalRunner = std::function<void(TfrmMainForm&)>;
  void SetModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
  void ShowModalWindow();

 public slots:
  // --- Creation and lists ----------------------------------------------------
  void FormCreate();
  void LoadAddressbooks(const std::string& selectId = {});
  void cbxAddressbooksChange();
  void DataSource1DataChange();
  void DataSource2DataChange();
  void DataSource3DataChange();
  void DataSource4DataChange();

  // --- Commands --------------------------------------------------------------
  void ToevoegenAdresboek();
  void EditAddressbook();
  void DeleteAddressbook();
  void AddOrganization();
  void EditOrganization();
  void DeleteOrganization();
  void AddContact();
  void EditContact();
  void DeleteContact();
  void Standaardcontactpersoon1Click();
  void AddPrivateperson();
  void EditPrivateperson();
  void DeletePrivateperson();
  void pmAddressbooksPopup();
  // Import and export of addresses (main_form_exchange.cpp).
  void CreateExchangeMenuItems();
  void ImportAddresses1Click();
  void ExportAddresses1Click();
  // Envelopes and labels (main_form_print.cpp).
  void CreatePrintCommands();
  void btnEnvelopeClick();
  void LabelsClick();
  void pmOrganizationsPopup();
  void pmContactsPopup();
  void pmPrivatepersonsPopup();
  void btnAddressbooksClick();
  void btnOrganizationsClick();
  void btnContactsClick();
  void btnPrivatepersonsClick();
  void dbAdvSGOrganizationsDblClick();
  void dbAdvSGContactsDblClick();
  void dbAdvSGPrivatepersonsDblClick();
  void Vernieuwen1Click();
  void btnSelectClick();
  void btnCloseClick();
  void btnExtraInstellingenClick();
  // Takes one key press of the window; true when it completed the hidden
  // sequence (and the test-data window was shown).
  bool FormShortCut(int key, bool autoRepeat);

  // --- Preview ---------------------------------------------------------------
  void InitializeAddressOptions();
  void SetExample();

  // --- Search and sort ------------------------------------------------------
  void RzComboBox1Change();
  void RzComboBox2Change();
  void RzComboBox3Change();
  void RzButtonEdit1ButtonClick();
  void RzButtonEdit2ButtonClick();
  void RzButtonEdit3ButtonClick();
  void RzButtonEdit1Enter();
  void RzButtonEdit2Enter();
  void RzButtonEdit3Enter();
  void RzButtonEdit1Exit();
  void RzButtonEdit2Exit();
  void RzButtonEdit3Exit();
  void RzStringGrid1Click();
  void FilterOrganizations();
  void FilterPrivatepersons();
  void Image1Click();
  // Puts the letter strip on `row` without running its click handler.
  void SetLetterRow(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Creating the window (main_form_controls.cpp).
  void CreateControls();
  QWidget* CreateToolbar();
  QWidget* CreateLetterColumn();
  QWidget* CreateOrganizationsPage();
  QWidget* CreatePrivatePersonsPage();
  QWidget* CreatePreviewArea();
  void CreateMenus();
  void ConnectHandlers();
  void SetupGrid();
  void FillLetterStrip();
  void SetCaptions();
  void FillSortChoices();

  // The data module's tables.
  TTzDbf& Books() { return model_->Books(); }
  TTzDbf& Organizations() { return model_->Organizations(); }
  TTzDbf& Contacts() { return model_->Contacts(); }
  TTzDbf& PrivatePersons() { return model_->PrivatePersons(); }
  bool TableReadOnly(int table) const { return model_->TableReadOnly(table); }
  // Says in the window, once it opens, why the change commands are grey:
  // the database folder cannot be written.
  void ShowReadOnlyNotice();
  std::string Text(int number) const;
  QString QText(int number) const;

  // Settings: shared, then personal (FormCreate step 1, Vernieuwen).
  void LoadOptionValues();
  // Shows `page` and refreshes the preview when the page changed.
  void SwitchPage(int page);
  void ShowPage(int page);
  static bool RecordThere(TTzDbf& table, const char* idField) {
    return MainFormModel::RecordThere(table, idField);
  }
  static std::string Field(TTzDbf& table, const char* field) {
    return MainFormModel::Field(table, field);
  }
  // The identifier of the book entry chosen in the list; empty for the
  // placeholder.
  std::string ChosenBookId() const;
  bool DocumentOpen() const;
  void ApplyAddressOption(int option);
  void MessageInUse();
  void Message(int number);
  bool Question(int number);
  // Runs a command, showing what fails as the engine's reporting says.
  void Guarded(const std::function<void()>& command);
  void ReportError(const std::exception& error);

  // The addresses of the list shown, composed as Select composes the
  // current one; the lists are put back as they were (main_form_print.cpp).
  std::optional<std::vector<print::PrintBlock>> ListAddresses(const ReadProgress& progress);
  int ListCount();

  // Letter strip and search (main_form_search.cpp).
  // The organization (0) or private-person (2) list on its last record, as
  // one user action.
  void LastOfList(int list);
  void Search(int list);
  // Enter in one of the search boxes: searches there; false for any other.
  bool SearchBoxEnter(QObject* watched);
  void SearchEnter(QLineEdit* box);
  void SearchExit(QLineEdit* box);
  bool IsPlaceholder(const QString& text) const;
  // After an add or edit: the strip back on "All" when a letter was chosen.
  void ResetLetterAfterChange();

  // Commands (main_form_commands.cpp).
  void OpenMenuBelow(QMenu* menu, QToolButton* button);
  void EnsureControlsOn(TTzDbf& table);
  void DeleteRecord(TTzDbf& table, const std::function<bool()>& stillEmpty,
                    const std::function<void()>& afterDelete);
  void EditRecord(TTzDbf& table, const std::function<bool()>& edit);

  // One user action (a click, a command): the data-change cascades it
  // causes refresh the preview once, when it ends.
  using ActionScope = MainFormModel::ActionScope;
  // What the logic sees of the controls (main_form.cpp).
  class ControlsView;
  // Installs the window's own event filters (no application-wide one).
  void InstallEventFilters();

  AddinServices& addin_;
  BrowserHooks hooks_;
  std::unique_ptr<ControlsView> view_;
  std::unique_ptr<MainFormModel> model_;
  ModalRunner runModal_;
  HiddenKeySequence keySequence_;
  int addressOption_ = output::kNoOption;
  int placement_ = 0;
  int writingStyle_ = 0;
  int previewCount_ = 0;
  output::ComposedAddress composed_;
  bool viewResetRunning_ = false;
  bool settingLetter_ = false;  // the strip is set by the program
  bool created_ = false;
  bool released_ = false;
  QLabel* readOnlyNotice_ = nullptr;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_MAIN_FORM_H_
