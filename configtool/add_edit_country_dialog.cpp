/*
 * Builds the country dialog: a fixed-geometry form with code and name fields. In new mode it adds
 * the list of built-in world countries and a line describing the proposed country's layout. In new
 * mode, typing in either field, picking a row and leaving the name field each fill the other field
 * and call ShowProposal, which filters the rows and selects one. filledCode_, filledName_ and
 * nameGivenFor_ record what the dialog itself wrote, so typing replaces the other field only while
 * that field is empty or still holds the dialog's text. btnSaveClick checks the trimmed fields,
 * and in new mode the settings files, before it accepts.
 */
#include "configtool/add_edit_country_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "configtool/country_code_validator.h"
#include "configtool/tool_text.h"
#include "countries/country_names.h"
#include "countries/world_countries.h"
#include "platform/dialog_service.h"
#include "settings/country_layout.h"
#include "settings/language.h"

namespace {

// Codes are the country field of the address tables, which holds five
// characters.
constexpr int kMaxCodeLength = 5;

// Where a row keeps the name keys of its two names.
constexpr int kNameKeysRole = Qt::UserRole;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// "Layout: Housenumber before the street, Zipcode behind the place, Attn:".
QString LayoutInWords(const countries::WorldCountry& country, int language) {
  using configtool::ToolText;
  const CountryLayout layout = countries::BuiltInCountryLayout(country, language);
  // Without postcodes a fixed phrase replaces the position. Otherwise the text number is 1056 plus
  // the position code, so code 1 picks text 1057.
  const QString postcode =
      country.hasPostcodes
          ? ToolText(1056 + PositionCode(layout.PostcodePosition), language)
          : ToolText(1502, language);
  // Both position phrases are put in lower case because they follow a label in mid-sentence.
  return QString("%1: %2 %3, %4 %5, %6")
      .arg(ToolText(1501, language), ToolText(1053, language),
           ToolText(1054 + PositionCode(layout.HouseNumberPosition), language)
               .toLower(),
           ToolText(1034, language), postcode.toLower(),
           // "z. Hd." stays on one line.
           FromUtf8(layout.AttentionText).replace(QLatin1Char(' '), QChar(0x00A0)));
}

}  // namespace

TfrmAddEditCountry::TfrmAddEditCountry(Mode mode, int language,
                                       SettingsFiles files,
                                       platform::DialogService& dialogs,
                                       const QString& code,
                                       const QString& name, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      language_(language),
      files_(std::move(files)),
      dialogs_(dialogs) {
  using configtool::ToolText;
  setObjectName("frmAddEditCountry");
  setWindowTitle(configtool::kProductName);
  // Edit mode keeps this small size; CreateCountryList enlarges the dialog for new mode.
  setFixedSize(320, 120);

  lblCode = new QLabel(ToolText(1047, language), this);
  lblCode->setGeometry(12, 16, 110, 24);
  edtCode = new QLineEdit(this);
  edtCode->setObjectName("edtCode");
  edtCode->setGeometry(128, 16, 72, 24);
  edtCode->setMaxLength(kMaxCodeLength);
  // The validator has the field as its parent, so it is deleted together with the field.
  edtCode->setValidator(new CountryCodeValidator(edtCode));
  lblCode->setBuddy(edtCode);

  lblName = new QLabel(ToolText(1048, language), this);
  lblName->setGeometry(12, 48, 110, 24);
  edtName = new QLineEdit(this);
  edtName->setObjectName("edtName");
  edtName->setGeometry(128, 48, 180, 24);
  lblName->setBuddy(edtName);

  btnSave = new QPushButton(ToolText(1073, language), this);
  btnSave->setObjectName("btnSave");
  btnSave->setGeometry(128, 84, 86, 26);
  btnSave->setDefault(true);  // Enter
  btnClose = new QPushButton(ToolText(1074, language), this);
  btnClose->setObjectName("btnClose");
  btnClose->setGeometry(222, 84, 86, 26);  // Escape closes the dialog too

  connect(btnSave, &QPushButton::clicked, this,
          &TfrmAddEditCountry::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  if (mode == Mode::New) CreateCountryList();

  if (mode == Mode::Edit) {
    edtCode->setText(code);
    // In edit mode only the name can change, and btnSaveClick skips the existence check for the
    // fixed code.
    edtCode->setEnabled(false);
    edtName->setText(name);
    edtName->setFocus();
  } else {
    edtCode->setFocus();
  }
}

void TfrmAddEditCountry::CreateCountryList() {
  using configtool::ToolText;
  setFixedSize(460, 384);
  edtName->setGeometry(128, 48, 320, 24);

  lvCountries = new QTreeWidget(this);
  lvCountries->setObjectName("lvCountries");
  lvCountries->setGeometry(12, 84, 436, 222);
  lvCountries->setRootIsDecorated(false);
  lvCountries->setUniformRowHeights(true);
  lvCountries->setAllColumnsShowFocus(true);
  lvCountries->setSelectionMode(QAbstractItemView::SingleSelection);
  lvCountries->setHeaderLabels(
      {ToolText(1047, language_), ToolText(1048, language_), ToolText(1503, language_)});
  lvCountries->header()->setSectionsMovable(false);
  lvCountries->setColumnWidth(0, 84);
  lvCountries->setColumnWidth(1, 170);
  // Any tool language other than Dutch shows Dutch in the third column; Dutch shows English.
  const int otherLanguage = language_ == kDutch ? kEnglish : kDutch;
  for (const countries::WorldCountry& country : countries::WorldCountries()) {
    const std::string name = countries::CountryName(country, language_);
    const std::string otherName = countries::CountryName(country, otherLanguage);
    auto* row = new QTreeWidgetItem(
        lvCountries, {country.code, FromUtf8(name), FromUtf8(otherName)});
    // The keys are worked out once per row, so ShowProposal can filter by a name typed in either
    // language without computing them again on every keystroke.
    row->setData(0, kNameKeysRole,
                 QStringList{FromUtf8(countries::CountryNameKey(name)),
                             FromUtf8(countries::CountryNameKey(otherName))});
  }
  // A row can be taken by click and by activation alike, and both fill the fields the same way.
  connect(lvCountries, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { RowPicked(item); });
  connect(lvCountries, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { RowPicked(item); });

  lblLayout = new QLabel(this);
  lblLayout->setObjectName("lblLayout");
  lblLayout->setGeometry(12, 310, 436, 34);
  lblLayout->setWordWrap(true);

  btnSave->setGeometry(268, 348, 86, 26);
  btnClose->setGeometry(362, 348, 86, 26);
  // The list and the moved buttons were created after the fields in a different order; the
  // explicit tab order follows the new layout from top to bottom.
  setTabOrder(edtCode, edtName);
  setTabOrder(edtName, lvCountries);
  setTabOrder(lvCountries, btnSave);
  setTabOrder(btnSave, btnClose);

  // These slots use lvCountries and lblLayout without a null check, so they are connected only
  // here, after both exist; edit mode never reaches them.
  connect(edtCode, &QLineEdit::textEdited, this, &TfrmAddEditCountry::CodeEdited);
  connect(edtName, &QLineEdit::textEdited, this, &TfrmAddEditCountry::NameEdited);
  connect(edtName, &QLineEdit::editingFinished, this,
          &TfrmAddEditCountry::NameFinished);
}

QString TfrmAddEditCountry::ProposedCode() const {
  // Returns the code as the built-in list holds it, or an empty text when the trimmed code is not
  // in the list.
  const countries::WorldCountry* country =
      countries::FindWorldCountry(Code().toStdString());
  return country != nullptr ? QString(country->code) : QString();
}

void TfrmAddEditCountry::CodeEdited(const QString& text) {
  // Any typed code counts as the user's own, so a later name edit no longer replaces it.
  filledCode_.clear();  // the user's own now
  const countries::WorldCountry* country =
      countries::FindWorldCountry(text.trimmed().toStdString());
  // The name may be replaced only while it is blank or still equals the text the dialog last
  // filled in; a name the user typed stays.
  const bool nameIsOurs =
      edtName->text().trimmed().isEmpty() || edtName->text() == filledName_;
  if (country != nullptr && nameIsOurs) {
    filledName_ = FromUtf8(countries::CountryName(*country, language_));
    edtName->setText(filledName_);
    nameGivenFor_ = country->code;
  } else if (country == nullptr && nameIsOurs) {
    filledName_.clear();
    edtName->clear();
  }
  // No filter key, so all rows show and only the matching row, if any, is selected.
  ShowProposal(country != nullptr ? QString(country->code) : QString(), {});
}

void TfrmAddEditCountry::NameEdited(const QString& text) {
  // Typing makes the name the user's own, so CodeEdited will keep it.
  filledName_.clear();
  const std::string name = text.toStdString();
  const QString code = FromUtf8(countries::CountryCodeForName(name));
  // An unknown name yields an empty code, which then also clears a code the dialog had filled in.
  const bool codeIsOurs = Code().isEmpty() || edtCode->text() == filledCode_;
  if (codeIsOurs) {
    filledCode_ = code;
    edtCode->setText(code);
  }
  // Rows are filtered by the typed name's key. A row is selected only when the code field proposes
  // the same country that the name found, so a different code the user kept selects nothing.
  ShowProposal(ProposedCode() == code ? code : QString(),
               countries::CountryNameKey(name));
}

void TfrmAddEditCountry::NameFinished() {
  // There is no list in edit mode, so nothing is proposed there.
  if (lvCountries == nullptr) return;
  const QString code = FromUtf8(countries::CountryCodeForName(CountryName().toStdString()));
  // Stops for an unknown name, for a code field that proposes another country, and for a code
  // whose name was already given, for example by RowPicked or by an earlier call.
  if (code.isEmpty() || code != ProposedCode() || code == nameGivenFor_) return;
  // A name in another language (or without its accents) becomes the name in
  // the tool's language, once: a name the user then types again stays.
  nameGivenFor_ = code;
  // The lookup finds a country here, because code equals ProposedCode, which is non-empty only for
  // a country that was found.
  const QString own = FromUtf8(
      countries::CountryName(*countries::FindWorldCountry(code.toStdString()), language_));
  if (edtName->text() != own) {
    filledName_ = own;
    edtName->setText(own);
  }
}

void TfrmAddEditCountry::RowPicked(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  // Picking overwrites both fields whoever typed them, marks both as the dialog's own, and sets
  // nameGivenFor_ so that NameFinished does not rewrite the name.
  filledCode_ = item->text(0);
  filledName_ = item->text(1);
  nameGivenFor_ = filledCode_;
  edtCode->setText(filledCode_);
  edtName->setText(filledName_);
  ShowProposal(filledCode_, {});
}

void TfrmAddEditCountry::ShowProposal(const QString& code,
                                      const std::string& filterKey) {
  const QString key = FromUtf8(filterKey);
  QTreeWidgetItem* proposed = nullptr;
  // A row stays visible when it is the proposed one or when either of its name keys contains the
  // key. An empty key keeps every row visible.
  for (int i = 0; i < lvCountries->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvCountries->topLevelItem(i);
    const bool isProposed = !code.isEmpty() && row->text(0) == code;
    bool matches = key.isEmpty();
    for (const QString& nameKey : row->data(0, kNameKeysRole).toStringList()) {
      matches = matches || nameKey.contains(key);
    }
    row->setHidden(!isProposed && !matches);
    if (isProposed) proposed = row;
  }
  // The proposed row is never hidden because of isProposed, so scrolling to it always reaches a
  // visible row.
  if (proposed != nullptr) {
    lvCountries->setCurrentItem(proposed);
    lvCountries->scrollToItem(proposed);
    lblLayout->setText(LayoutInWords(
        *countries::FindWorldCountry(code.toStdString()), language_));
  } else {
    // The current item is reset as well, so no row looks focused while nothing is proposed.
    lvCountries->clearSelection();
    lvCountries->setCurrentItem(nullptr);
    lblLayout->clear();
  }
}

QString TfrmAddEditCountry::Code() const { return edtCode->text().trimmed(); }

QString TfrmAddEditCountry::CountryName() const {
  return edtName->text().trimmed();
}

void TfrmAddEditCountry::Refuse(int textNumber, QLineEdit* field) {
  dialogs_.Information(configtool::kProductName,
                       configtool::ToolText(textNumber, language_)
                           .toStdString());
  // The focus moves to the field that caused the refusal, so the user can correct it at once.
  field->setFocus();
}

void TfrmAddEditCountry::btnSaveClick() {
  // The checks run in order (code, name, then existence), and the first failure stops. Both empty
  // fields use text 1075. Only new mode checks that the code is not yet stored.
  if (Code().isEmpty()) return Refuse(1075, edtCode);
  if (CountryName().isEmpty()) return Refuse(1075, edtName);
  if (mode_ == Mode::New &&
      CountryExists(files_, Code().toStdString())) {
    return Refuse(1076, edtCode);
  }
  accept();
}
