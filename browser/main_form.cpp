// Creating the window, the book list, the master-detail cascade of the four
// data sources, the preview and Select.

#include "browser/main_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include "browser/grid/db_grid.h"
#include "browser/table_text.h"
#include "data/data_module.h"
#include "data/table_record.h"
#include "engine/engine.h"
#include "engine/errors/engine_error.h"
#include "output/address_composer.h"
#include "output/address_options.h"
#include "platform/db/database_error.h"
#include "platform/dialog_service.h"
#include "settings/personal_settings.h"
#include "texts/text_tables.h"

namespace browser {

namespace {

// Caption of this window's message boxes; engine errors use the engine's report caption instead.
constexpr const char* kCaption = "Velorin";
// "The database folder ... is read-only: ..."
constexpr int kReadOnlyDatabaseText = 3004;

}  // namespace

// Gives MainFormModel the controls it reads and sets, each call forwarded to the form, so the
// model sees no widgets.
class TfrmMainForm::ControlsView : public MainFormView {
 public:
  explicit ControlsView(TfrmMainForm& form) : form_(form) {}

  std::string ChosenBookId() const override { return form_.ChosenBookId(); }
  int LetterRow() const override { return form_.LetterRow(); }
  void SetLetterRow(int row) override { form_.SetLetterRow(row); }
  int OrganizationSort() const override { return form_.RzComboBox1->currentIndex(); }
  int PrivatePersonSort() const override { return form_.RzComboBox3->currentIndex(); }
  // Composing runs under Guarded, so a failing composition is reported here rather than thrown
  // back into the model.
  void ComposePreview() override {
    form_.Guarded([this] { form_.InitializeAddressOptions(); });
  }
  void ReportError(const std::exception& error) override { form_.ReportError(error); }

 private:
  TfrmMainForm& form_;
};

TfrmMainForm::TfrmMainForm(AddinServices& addin, BrowserHooks hooks,
                           QWidget* parent)
    : QDialog(parent), addin_(addin), hooks_(std::move(hooks)) {
  // Checked before model_ is made, since the model is built on the dereferenced data module.
  if (addin_.DataModule() == nullptr) {
    throw std::logic_error("the address-book window needs the data module");
  }
  // view_ is declared before model_, so the model, which refers to the view, is destroyed first.
  view_ = std::make_unique<ControlsView>(*this);
  model_ = std::make_unique<MainFormModel>(*addin_.DataModule(), *view_);
  CreateControls();
  // Tables are bound to the data sources, then the grids CreateControls made are bound to the
  // sources; FormCreate runs last, once handlers and event filters are installed.
  DataSource1.SetDataSet(&Books());
  DataSource2.SetDataSet(&Organizations());
  DataSource3.SetDataSet(&Contacts());
  DataSource4.SetDataSet(&PrivatePersons());
  dbAdvSGOrganizations->SetDataSource(&DataSource2);
  dbAdvSGContacts->SetDataSource(&DataSource3);
  dbAdvSGPrivatepersons->SetDataSource(&DataSource4);
  ConnectHandlers();
  InstallEventFilters();
  FormCreate();
}

// ReleaseTables may already have run; released_ makes this second call do nothing.
TfrmMainForm::~TfrmMainForm() { ReleaseTables(); }

void TfrmMainForm::ReleaseTables() {
  if (released_) return;
  released_ = true;
  // Handlers are cleared first so that detaching grids and data sets cannot start a cascade; the
  // grids drop their sources before the sources drop their tables.
  for (TDataSource* source :
       {&DataSource1, &DataSource2, &DataSource3, &DataSource4}) {
    source->OnDataChange = nullptr;
  }
  for (TvrRzDBGrid* grid :
       {dbAdvSGOrganizations, dbAdvSGContacts, dbAdvSGPrivatepersons}) {
    grid->SetDataSource(nullptr);
  }
  for (TDataSource* source :
       {&DataSource1, &DataSource2, &DataSource3, &DataSource4}) {
    source->SetDataSet(nullptr);
  }
}

// --- Creation --------------------------------------------------------------

void TfrmMainForm::FormCreate() {
  LoadOptionValues();
  ShowPage(0);
  // A failure here is reported and creation goes on with whatever list was built.
  Guarded([this] { LoadAddressbooks(); });
  SetupGrid();
  FillLetterStrip();
  SetCaptions();
  ShowReadOnlyNotice();
  FillSortChoices();
  // The default writing style applies only when settings files exist; any default other than 1
  // gives 0.
  if (addin_.Files()) {
    writingStyle_ = addin_.DefaultWritingStyle() == 1 ? 1 : 0;
    WritingStyle->button(writingStyle_)->setChecked(true);
  }
  ContactPlacement->button(placement_)->setChecked(true);
  // Attached only now, so that nothing above runs them.
  DataSource1.OnDataChange = [this](TField*) { DataSource1DataChange(); };
  DataSource2.OnDataChange = [this](TField*) { DataSource2DataChange(); };
  DataSource3.OnDataChange = [this](TField*) { DataSource3DataChange(); };
  DataSource4.OnDataChange = [this](TField*) { DataSource4DataChange(); };
  created_ = true;
  // The handlers were just attached, so this first cascade is started by hand to fill the
  // dependent lists and the preview.
  DataSource1DataChange();
}

void TfrmMainForm::LoadOptionValues() {
  addin_.ReloadSettings();
  btnExtraInstellingen->setVisible(addin_.Settings().PersonalSettingsAvailable);
}

void TfrmMainForm::LoadAddressbooks(const std::string& selectId) {
  cbxAddressbooks->clear();
  TTzDbf& books = Books();
  books.First();
  const int count = books.GetFilteredCount();
  for (int i = 0; i < count; ++i) {
    const QString id = QString::fromStdString(books.GetFieldStr("a_id"));
    const QString name =
        QString::fromStdString(TrimRight(books.GetFieldStr("a_name")));
    // The list keeps its entries sorted by text.
    int at = 0;
    // Inserts after every entry that compares less than or equal, ignoring case, so equal names
    // keep table order; e.g. with alpha and Delta listed, beta stops at index 1 and lands between
    // them.
    while (at < cbxAddressbooks->count() &&
           QString::compare(cbxAddressbooks->itemText(at), name,
                            Qt::CaseInsensitive) <= 0) {
      ++at;
    }
    cbxAddressbooks->insertItem(at, name, id);
    if (!books.Eof()) books.Next();
  }
  // An empty list gets a placeholder entry with no data, for which ChosenBookId returns an empty
  // string.
  if (cbxAddressbooks->count() == 0) {
    cbxAddressbooks->addItem(QText(1000));  // no identifier: the placeholder
    cbxAddressbooks->setCurrentIndex(0);
    return;
  }
  int chosen = -1;
  if (!selectId.empty()) {
    chosen = cbxAddressbooks->findData(QString::fromStdString(selectId));
  }
  // An empty or unknown selectId falls back to the first, alphabetically lowest, entry.
  if (chosen < 0) chosen = 0;
  cbxAddressbooks->setCurrentIndex(chosen);
  // Positions the books table on the chosen entry's record.
  books.Find(ChosenBookId());
}

std::string TfrmMainForm::ChosenBookId() const {
  const QVariant id = cbxAddressbooks->currentData();
  return id.isValid() ? id.toString().toStdString() : std::string();
}

void TfrmMainForm::cbxAddressbooksChange() {
  QCoreApplication::processEvents();
  Guarded([this] {
    // Nothing to find while the books table has no current record.
    if (!RecordThere(Books(), "a_id")) return;
    Books().Find(ChosenBookId());
  });
}

// --- The cascade (MainFormModel) -------------------------------------------------

void TfrmMainForm::DataSource1DataChange() { model_->BookChanged(); }
void TfrmMainForm::DataSource2DataChange() { model_->OrganizationChanged(); }
void TfrmMainForm::DataSource3DataChange() { model_->ContactChanged(); }
void TfrmMainForm::DataSource4DataChange() { model_->PrivatePersonChanged(); }

// --- Preview ------------------------------------------------------------------

void TfrmMainForm::InitializeAddressOptions() {
  // Built afresh each call from the tables' current rows; records points at these locals.
  const data::TableRecord organization(Organizations());
  const data::TableRecord contact(Contacts());
  const data::TableRecord person(PrivatePersons());
  const output::CurrentRecords records{&organization, &contact, &person};
  // Any page other than 0 counts as the private-person page.
  const auto page = ActivePage() == 0 ? output::AddressPage::Organizations
                                      : output::AddressPage::PrivatePersons;
  const output::AddressOptionsState options = output::InitializeAddressOptions(
      records, page, addressOption_, DocumentOpen());
  // The info buttons stay grey whenever no information hook is set.
  const bool infoWindows = static_cast<bool>(hooks_.ShowInformation);
  bbtnInfoOrganisatie->setEnabled(infoWindows && options.organizationInfoEnabled);
  bbtnInfoContactpersoon->setEnabled(infoWindows && options.contactInfoEnabled);
  bbtnInfoPrivePersoon->setEnabled(infoWindows &&
                                   options.privatePersonInfoEnabled);
  for (int i = 0; i < output::kAddressOptionCount; ++i) {
    AddressOptions->button(i)->setEnabled(options.available[i]);
  }
  // The returned option replaces addressOption_, which SetExample then composes with.
  ApplyAddressOption(options.option);
  RzRadioGroup2->setEnabled(options.placementEnabled);
  RzRadioGroup3->setEnabled(options.styleEnabled);
  btnSelect->setEnabled(options.selectEnabled);
  // An envelope needs the page's record, not a document.
  btnEnvelope->setEnabled(static_cast<bool>(hooks_.ShowEnvelope) &&
                          (page == output::AddressPage::Organizations
                               ? records.OrganizationCurrent()
                               : records.PrivatePersonCurrent()));
  SetExample();
}

void TfrmMainForm::ApplyAddressOption(int option) {
  // Blocks the group's signals while its checks change, so setting it from code does not run its
  // handlers.
  const QSignalBlocker blocker(AddressOptions);
  // An exclusive group keeps one button checked; exclusivity is lifted to clear every button for
  // an out-of-range option such as -1, then restored.
  if (option < 0 || option >= output::kAddressOptionCount) {
    AddressOptions->setExclusive(false);
    for (QAbstractButton* button : AddressOptions->buttons()) {
      button->setChecked(false);
    }
    AddressOptions->setExclusive(true);
  } else {
    AddressOptions->button(option)->setChecked(true);
  }
  addressOption_ = option;
}

void TfrmMainForm::SetExample() {
  const data::TableRecord organization(Organizations());
  const data::TableRecord contact(Contacts());
  const data::TableRecord person(PrivatePersons());
  const output::CurrentRecords records{&organization, &contact, &person};
  const auto page = ActivePage() == 0 ? output::AddressPage::Organizations
                                      : output::AddressPage::PrivatePersons;
  // A static empty set is used when the add-in has no settings files, so the context always has
  // one to refer to.
  static const SettingsFiles kNoFiles{};
  const output::ComposerContext context{
      addin_.Settings(), addin_.Files() ? *addin_.Files() : kNoFiles, addin_.Language()};
  output::AddressChoices choices;
  choices.option = addressOption_;
  // placement_ and writingStyle_ are cast straight to the enums, so their radio indexes must
  // follow the enums' order.
  choices.placement = static_cast<output::ContactPlacement>(placement_);
  choices.style = static_cast<output::WritingStyle>(writingStyle_);
  const output::AddressExample example =
      output::SetExample(records, page, choices, context);
  // Kept for Select, which inserts these parts along with the preview text.
  composed_ = example.address;
  // The memo uses LF and PreviewText turns it back, so A CR LF B shows as two lines and returns as
  // A CR LF B.
  RzMemo1->setPlainText(QString::fromStdString(example.text).replace("\r\n", "\n"));
  ++previewCount_;
}

std::string TfrmMainForm::PreviewText() const {
  return RzMemo1->toPlainText().replace("\n", "\r\n").toStdString();
}

bool TfrmMainForm::CurrentPageHasRecord() {
  bool there = false;
  // A failure is reported and counts as no record.
  Guarded([&] {
    there = ActivePage() == 0 ? RecordThere(Organizations(), "o_id")
                              : RecordThere(PrivatePersons(), "pp_id");
  });
  return there;
}

bool TfrmMainForm::DocumentOpen() const {
  word::Application* word = addin_.WordApplication();
  if (word == nullptr) return false;
  // No Word, or a failing document count, means no document is open.
  try {
    return word->DocumentCount() > 0;
  } catch (const std::exception&) {
    return false;
  }
}

void TfrmMainForm::Vernieuwen1Click() {
  // Reloads the settings and recomposes the preview, without rerunning the cascade.
  LoadOptionValues();
  SetExample();
}

void TfrmMainForm::btnExtraInstellingenClick() {
  if (!hooks_.ShowPersonalSettings) return;
  const int result = hooks_.ShowPersonalSettings();
  // A discarded result reloads the shared settings; any nonzero result recomposes the preview, and
  // 0 leaves it as it was.
  if (result == kPersonalSettingsDiscarded) addin_.ReloadSharedSettings();
  if (result != 0) SetExample();
}

// --- Select and close -----------------------------------------------------------

void TfrmMainForm::btnSelectClick() {
  word::Application* word = addin_.WordApplication();
  // Select does nothing without both Word and the insertion hook.
  if (word == nullptr || !hooks_.InsertAddress) return;
  // Host errors show under this window's caption and other errors go through ReportError; both
  // keep the window open, which closes accepted only after a successful insertion.
  try {
    hooks_.InsertAddress(*word, PreviewText(), composed_, addin_.Settings(),
                         addin_.Language());
  } catch (const word::HostError& error) {
    addin_.Dialogs().Error(kCaption, error.what());  // the window stays open
    return;
  } catch (const std::exception& error) {
    ReportError(error);
    return;
  }
  accept();
}

void TfrmMainForm::btnCloseClick() { reject(); }

void TfrmMainForm::ShowModalWindow() {
  if (runModal_) {
    runModal_(*this);
  } else {
    exec();
  }
}

// --- Keys and clicks the window watches ----------------------------------------

bool TfrmMainForm::FormShortCut(int key, bool autoRepeat) {
  // The key is consumed once the sequence completes, even without a test-data hook.
  if (!keySequence_.KeyPressed(key, autoRepeat)) return false;
  if (hooks_.ShowTestData) hooks_.ShowTestData(*this);
  return true;
}

bool TfrmMainForm::SearchBoxEnter(QObject* watched) {
  // Each search box searches on Enter as its button would.
  if (watched == RzButtonEdit1) {
    RzButtonEdit1ButtonClick();
  } else if (watched == RzButtonEdit2) {
    RzButtonEdit2ButtonClick();
  } else if (watched == RzButtonEdit3) {
    RzButtonEdit3ButtonClick();
  } else {
    return false;
  }
  return true;
}

void TfrmMainForm::InstallEventFilters() {
  // The hidden key sequence watches the keys of every control of the window
  // (a key a control does not take travels on to its parents and comes by
  // again; the sequence takes the same key twice as once). The search boxes
  // and the house picture are among them; the menus are windows of their
  // own and keep their keys.
  installEventFilter(this);
  // Only the children existing now are filtered; controls created after this call are not watched.
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->window() == this) control->installEventFilter(this);
  }
}

bool TfrmMainForm::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* widget = qobject_cast<QWidget*>(watched);
      // Key presses from other windows fall through to QDialog's filter untouched.
      if (widget == nullptr || widget->window() != this) break;  // a menu's own keys
      const auto* key = static_cast<QKeyEvent*>(event);
      // Enter in a search box searches, and goes no further (to Select).
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          SearchBoxEnter(watched)) {
        return true;
      }
      // Returning true consumes the press, e.g. the Home that completes the sequence, so no
      // control acts on it.
      if (FormShortCut(key->key(), key->isAutoRepeat())) return true;
      break;
    }
    // Focus entering or leaving a search box runs that box's Enter or Exit handler, and the event
    // still goes on.
    case QEvent::FocusIn:
      if (watched == RzButtonEdit1) RzButtonEdit1Enter();
      if (watched == RzButtonEdit2) RzButtonEdit2Enter();
      if (watched == RzButtonEdit3) RzButtonEdit3Enter();
      break;
    case QEvent::FocusOut:
      if (watched == RzButtonEdit1) RzButtonEdit1Exit();
      if (watched == RzButtonEdit2) RzButtonEdit2Exit();
      if (watched == RzButtonEdit3) RzButtonEdit3Exit();
      break;
    case QEvent::MouseButtonPress:
      // A press on the house picture runs its click handler and is consumed.
      if (watched == Image1) {
        Image1Click();
        return true;
      }
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// --- Helpers ---------------------------------------------------------------------

void TfrmMainForm::ShowReadOnlyNotice() {
  // The notice is shown only when some table cannot be written, and its text has %1 replaced by
  // the database path.
  const bool readOnly = !model_->AllTablesWritable();
  readOnlyNotice_->setVisible(readOnly);
  if (!readOnly) return;
  readOnlyNotice_->setText(
      QText(kReadOnlyDatabaseText)
          .replace("%1", QString::fromStdString(addin_.DataModule()->DatabasePath())));
}

std::string TfrmMainForm::Text(int number) const {
  // Looks texts up by number in the add-in's language and program folder.
  return AddinTextByNumber(number, addin_.Language(), addin_.ProgramFolder());
}

QString TfrmMainForm::QText(int number) const {
  return QString::fromStdString(Text(number));
}

int TfrmMainForm::ActivePage() const { return RzPageControl1->currentIndex(); }

void TfrmMainForm::ShowPage(int page) { RzPageControl1->setCurrentIndex(page); }

void TfrmMainForm::SwitchPage(int page) {
  // The preview is refreshed only on a real page change.
  if (ActivePage() == page) return;
  ShowPage(page);
  model_->RefreshPreview();
}

void TfrmMainForm::MessageInUse() { Message(2004); }

void TfrmMainForm::Message(int number) {
  addin_.Dialogs().Information(kCaption, Text(number));
}

bool TfrmMainForm::Question(int number) {
  return addin_.Dialogs().QuestionYesNo(kCaption, Text(number));
}

// Only std::exception is caught; anything else propagates to the caller.
void TfrmMainForm::Guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ReportError(error);
  }
}

void TfrmMainForm::ReportError(const std::exception& error) {
  // Engine errors clear the engine's error list first and show under its report caption; any other
  // error shows under this window's caption.
  if (dynamic_cast<const engine::EngineError*>(&error) != nullptr) {
    addin_.Engine().errors().Clear();
    addin_.Dialogs().Error(engine::kErrorReportCaption, error.what());
    return;
  }
  addin_.Dialogs().Error(kCaption, error.what());
}

}  // namespace browser
