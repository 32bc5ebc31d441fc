/*
 * Builds the personal settings dialog from tables of SharedSettings member pointers: each check
 * box and spin box is stored in checkBoxes_ or spinBoxes_ with the member it edits as soon as it
 * is created. The constructor builds both pages first and only then loads every stored control
 * from the running add-in's settings. Save starts from the running settings, overwrites each
 * member that has a control, stores the result and hands it to the add-in, so members without a
 * control keep their running values. Cancel personal settings asks first, discards the stored
 * settings and ends the dialog with kPersonalSettingsCancelled.
 */
#include "browser/personal/personal_settings_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/personal_settings.h"

namespace browser {

namespace {

using S = SharedSettings;

// The seven address elements: their label and their two settings.
struct Element {
  // Text number used twice: once for the element's capitals check box and once for its label in
  // the spacing grid.
  int text;
  // Points at the bool member that the capitals check box reads and writes.
  bool S::*caps;
  // Points at the int member that the spacing spin box reads and writes.
  int S::*spacing;
};
// The order here is the row order on the first page. For example, the first entry ends up in row 0
// of both groups and the last in row 6.
constexpr Element kElements[] = {
    {1077, &S::CapsCompany, &S::SpacingCompany},
    {1063, &S::CapsDepartment, &S::SpacingDepartment},
    {1068, &S::CapsContact, &S::SpacingContact},
    {1022, &S::CapsStreet, &S::SpacingStreet},
    {1023, &S::CapsPostcode, &S::SpacingPostcode},
    {1024, &S::CapsCity, &S::SpacingCity},
    {1036, &S::CapsCountry, &S::SpacingCountry},
};

// One check box on the second page bound to one bool member.
struct Switch {
  int text;
  bool S::*setting;
};
// These two switches form the department group. CreateSecondPage passes them to its group helper
// one by one.
constexpr Switch kDepartmentSwitches[] = {
    {1084, &S::PlaceDepartment}, {1085, &S::DepartmentPrefix}};
constexpr Switch kPersonSwitches[] = {
    {1086, &S::PlaceAttention},     {1087, &S::PlaceGender},
    {1088, &S::KeepGenderSpelling}, {1089, &S::GenderLowercase},
    {1090, &S::GenderWhenInformal}, {1091, &S::PlaceTitles},
    {1092, &S::FirstNameForInitials}};

constexpr int kAreYouSure = 1066;

}  // namespace

TfrmExtraInstellingen::TfrmExtraInstellingen(const WindowContext& context,
                                             QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("TfrmExtraInstellingen");
  setWindowTitle(context_.Text(1123));
  // Removes the title-bar help button, which the dialog has no use for.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  RzPageControl1 = new QTabWidget(this);
  RzPageControl1->addTab(CreateFirstPage(), context_.Text(1074));
  RzPageControl1->addTab(CreateSecondPage(), context_.Text(1075));

  btnSave = new QPushButton(context_.Text(1052), this);
  btnSave->setObjectName("btnSave");
  // Enter saves. The other buttons have autoDefault turned off, so a focused button does not take
  // Enter away from Save.
  btnSave->setDefault(true);
  btnClose = new QPushButton(context_.Text(1019), this);
  btnClose->setObjectName("btnClose");
  btnClose->setAutoDefault(false);
  btnCancelPersonal = new QPushButton(context_.Text(1083), this);
  btnCancelPersonal->setObjectName("btnCancelPersonal");
  btnCancelPersonal->setAutoDefault(false);
  // The button is offered only when the installation's settings allow personal settings to be
  // stored.
  btnCancelPersonal->setVisible(context_.addin.Settings().PersonalSettingsSave);
  connect(btnSave, &QPushButton::clicked, this, &TfrmExtraInstellingen::btnSaveClick);
  // Close rejects without writing anything, so the running settings stay as they were.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCancelPersonal, &QPushButton::clicked, this,
          &TfrmExtraInstellingen::btnCancelPersonalClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnCancelPersonal);
  buttons->addStretch();
  buttons->addWidget(btnSave);
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RzPageControl1);
  layout->addLayout(buttons);
  // Fixes the dialog at its layout's size, so the window cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The running add-in's values, not the stored ones.
  const SharedSettings& settings = context_.addin.Settings();
  // Must come after CreateFirstPage and CreateSecondPage, because those fill checkBoxes_ and
  // spinBoxes_. A control added after this point would keep its default state.
  for (auto& [setting, box] : checkBoxes_) box->setChecked(settings.*setting);
  for (auto& [setting, box] : spinBoxes_) box->setValue(settings.*setting);
}

QCheckBox* TfrmExtraInstellingen::AddCheckBox(QWidget* parent, int text,
                                              bool S::*setting) {
  auto* box = new QCheckBox(context_.Text(text), parent);
  // Registration is what links the control to its member for loading, saving and CheckBoxFor. A
  // box created without it would be shown but never loaded or saved.
  checkBoxes_.emplace_back(setting, box);
  return box;
}

QSpinBox* TfrmExtraInstellingen::AddSpinBox(QWidget* parent, int maximum,
                                            int S::*setting) {
  auto* box = new QSpinBox(parent);
  // The minimum is always 0. QSpinBox clamps a loaded value that falls outside 0..maximum, and
  // Save then writes back the clamped value.
  box->setRange(0, maximum);
  spinBoxes_.emplace_back(setting, box);
  return box;
}

QWidget* TfrmExtraInstellingen::CreateFirstPage() {
  auto* page = new QWidget;
  auto* caps = new QGroupBox(context_.Text(1076), page);
  auto* capsLayout = new QVBoxLayout(caps);
  auto* spacing = new QGroupBox(context_.Text(1078), page);
  auto* spacingLayout = new QGridLayout(spacing);
  int row = 0;
  for (const Element& element : kElements) {
    capsLayout->addWidget(AddCheckBox(caps, element.text, element.caps));
    spacingLayout->addWidget(new QLabel(context_.Text(element.text), spacing), row, 0);
    // Spacing per element runs from 0 to 99.
    spacingLayout->addWidget(AddSpinBox(spacing, 99, element.spacing), row, 1);
    ++row;
  }
  capsLayout->addStretch();

  // Loaded and saved with the others, never shown.
  KixGroup = new QGroupBox(context_.Text(1079), page);
  KixGroup->setObjectName("KixGroup");
  auto* kixLayout = new QGridLayout(KixGroup);
  // The check box spans both columns. The spin box spans rows 1 and 2, between the two labels in
  // column 0.
  kixLayout->addWidget(AddCheckBox(KixGroup, 1080, &S::UseKixCode), 0, 0, 1, 2);
  kixLayout->addWidget(new QLabel(context_.Text(1081), KixGroup), 1, 0);
  kixLayout->addWidget(AddSpinBox(KixGroup, 72, &S::KixDistance), 1, 1, 2, 1);
  kixLayout->addWidget(new QLabel(context_.Text(1082), KixGroup), 2, 0);
  // The group is hidden but its controls are registered, so Save still writes UseKixCode and
  // KixDistance back unchanged.
  KixGroup->hide();

  auto* layout = new QHBoxLayout(page);
  layout->addWidget(caps);
  layout->addWidget(spacing);
  layout->addWidget(KixGroup);
  return page;
}

QWidget* TfrmExtraInstellingen::CreateSecondPage() {
  auto* page = new QWidget;
  // Builds one titled group box with one registered check box per switch, in the order given.
  auto group = [this, page](int title, std::initializer_list<Switch> switches) {
    auto* box = new QGroupBox(context_.Text(title), page);
    auto* layout = new QVBoxLayout(box);
    for (const Switch& s : switches) layout->addWidget(AddCheckBox(box, s.text, s.setting));
    return box;
  };
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group(1063, {kDepartmentSwitches[0], kDepartmentSwitches[1]}));
  // The person switches get a group of their own, built in the same way as the helper's.
  auto* person = new QGroupBox(context_.Text(1108), page);
  auto* personLayout = new QVBoxLayout(person);
  for (const Switch& s : kPersonSwitches) {
    personLayout->addWidget(AddCheckBox(person, s.text, s.setting));
  }
  layout->addWidget(person);
  // A group holding a single switch.
  layout->addWidget(group(1093, {{1094, &S::AlwaysPlaceCountry}}));
  layout->addStretch();
  return page;
}

// Linear search in registration order. Returns nullptr when no control edits that member.
QCheckBox* TfrmExtraInstellingen::CheckBoxFor(bool S::*setting) const {
  for (const auto& [member, box] : checkBoxes_) {
    if (member == setting) return box;
  }
  return nullptr;
}

QSpinBox* TfrmExtraInstellingen::SpinBoxFor(int S::*setting) const {
  for (const auto& [member, box] : spinBoxes_) {
    if (member == setting) return box;
  }
  return nullptr;
}

void TfrmExtraInstellingen::btnSaveClick() {
  // Copying the running settings keeps every member that has no control on this window.
  SharedSettings settings = context_.addin.Settings();
  for (const auto& [setting, box] : checkBoxes_) settings.*setting = box->isChecked();
  for (const auto& [setting, box] : spinBoxes_) settings.*setting = box->value();
  // Stored only where the installation allows it (PersonalSettingsSave).
  SavePersonalSettings(settings);
  // The add-in receives the settings after SavePersonalSettings has run.
  context_.addin.UseSettings(settings);
  accept();
}

void TfrmExtraInstellingen::btnCancelPersonalClick() {
  // A No answer returns with the dialog still open and nothing discarded.
  if (!context_.Dialogs().QuestionYesNo(kProductCaption,
                                        context_.Text(kAreYouSure).toStdString())) {
    return;
  }
  DiscardPersonalSettings();
  // Ends exec with kPersonalSettingsCancelled (99), which differs from Accepted (1) and Rejected
  // (0).
  done(kPersonalSettingsCancelled);
}

int ShowPersonalSettings(const WindowContext& context) {
  // The dialog lives on the stack for the length of the context's Run, and Run returns its result
  // code.
  TfrmExtraInstellingen window(context);
  return context.Run(window);
}

}  // namespace browser
