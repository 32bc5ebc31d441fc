// The Countries page of the main window: the country grid, the layout and
// titles of the current country, and adding, renaming and removing
// countries.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <string>

#include "configtool/add_edit_country_dialog.h"
#include "configtool/main_form.h"
#include "configtool/new_country_template.h"
#include "configtool/salutation_titles_dialog.h"
#include "configtool/tool_text.h"
#include "countries/new_country_settings.h"
#include "countries/world_countries.h"
#include "platform/dialog_service.h"
#include "settings/country_layout.h"
#include "settings/salutation_titles.h"

namespace {

// What the page shows for keys that are missing.
CountryLayout PageReadDefaults() {
  // Every spaces count defaults to -1, which LoadCountryDetails passes unchanged to the spin
  // boxes.
  CountryLayout layout;
  layout.HouseNumberPosition = HouseNumberPlace::AfterStreet;
  layout.PostcodePosition = PostcodePlace::BeforeCity;
  layout.SpacesAfterStreet = -1;
  layout.SpacesAfterHouseNumber = -1;
  layout.SpacesAfterAddition = -1;
  layout.SpacesAfterPostcode = -1;
  layout.SpacesAfterCity = -1;
  return layout;
}

QString CellText(const QTableWidget* grid, int row, int column) {
  // A cell that was never filled, or a current row of -1, has no item, and then an empty text
  // comes back; CurrentCode relies on this.
  const QTableWidgetItem* item = grid->item(row, column);
  return item != nullptr ? item->text() : QString();
}

void SetCellText(QTableWidget* grid, int row, int column, const QString& text) {
  // The grid takes ownership of the new item and deletes the one that was in the cell before.
  grid->setItem(row, column, new QTableWidgetItem(text));
}

void SelectIndex(QComboBox* list, int value) {
  // A value outside the list leaves no entry selected instead of a wrong one; for example, 5 in a
  // three-entry list gives index -1.
  list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

}  // namespace

QString TForm1::CurrentCode() const {
  return CellText(sgCountries, sgCountries->currentRow(), 0);
}

QString TForm1::CurrentName() const {
  return CellText(sgCountries, sgCountries->currentRow(), 1);
}

void TForm1::FillCountryGrid(const QString& selectCode) {
  // Row 0 stays selected when selectCode is not among the codes.
  int selectRow = 0;
  {
    // Blocked so that the grid's change signals do not fire for every row during the rebuild; the
    // details are loaded once after the block.
    const QSignalBlocker blocker(sgCountries);
    // The grid's rows are taken from cbxCountry, so callers fill that list first, as btnNewClick
    // does with FillDefaultCountryList.
    const int count = cbxCountry->count();
    sgCountries->clearContents();
    // At least one row is kept. With no countries it holds empty cells, so CurrentCode is empty
    // and the buttons are disabled.
    sgCountries->setRowCount(std::max(count, 1));
    for (int row = 0; row < count; ++row) {
      const QString code = cbxCountry->itemText(row);
      const CountryLayout layout =
          ReadCountryLayout(files_, code.toStdString(), CountryLayout{});
      SetCellText(sgCountries, row, 0, code);
      SetCellText(sgCountries, row, 1,
                  QString::fromStdString(layout.CountryName));
      if (code == selectCode) selectRow = row;
    }
    if (count == 0) {
      SetCellText(sgCountries, 0, 0, QString());
      SetCellText(sgCountries, 0, 1, QString());
    }
    sgCountries->setCurrentCell(selectRow, 0);
  }
  sgCountries->scrollToItem(sgCountries->item(selectRow, 0));
  LoadCountryDetails();
}

void TForm1::LoadCountryDetails() {
  const QString code = CurrentCode();
  const bool hasCode = !code.isEmpty();
  // On the empty placeholder row, edit, delete and titles are all switched off.
  btnEdit->setEnabled(hasCode);
  // The stored default country can never be removed.
  btnDelete->setEnabled(hasCode &&
                        !configtool::SameCode(code, StoredDefaultCountry()));
  btnEditGreetings->setEnabled(hasCode);

  const CountryLayout layout =
      hasCode ? ReadCountryLayout(files_, code.toStdString(), PageReadDefaults())
              : PageReadDefaults();
  // The positions as read are kept apart from the combo boxes, whose index can be -1 for a code
  // they do not list.
  loadedHouseNumberPosition_ = layout.HouseNumberPosition;
  loadedPostcodePosition_ = layout.PostcodePosition;
  SelectIndex(cbxHouseNumberPosition, PositionCode(layout.HouseNumberPosition));
  SelectIndex(cbxPostcodePosition, PositionCode(layout.PostcodePosition));
  seSpaces[0]->setValue(layout.SpacesAfterStreet);
  seSpaces[1]->setValue(layout.SpacesAfterHouseNumber);
  seSpaces[2]->setValue(layout.SpacesAfterAddition);
  seSpaces[3]->setValue(layout.SpacesAfterPostcode);
  seSpaces[4]->setValue(layout.SpacesAfterCity);
  edtAttentionText->setText(QString::fromStdString(layout.AttentionText));
  edtDepartmentText->setText(QString::fromStdString(layout.DepartmentText));

  LoadTitleLists();
}

void TForm1::LoadTitleLists() {
  const std::string code = CurrentCode().toStdString();
  // The genders follow the order of the three combo boxes, so index i pairs each gender with its
  // list.
  const char digits[] = {kGenderMale, kGenderFemale, kGenderUnknown};
  QComboBox* lists[] = {cbxMale, cbxFemale, cbxUnknown};
  for (int i = 0; i < 3; ++i) {
    lists[i]->clear();
    // Every list is cleared even without a code, so no titles of the previous country remain.
    if (code.empty()) continue;
    for (const std::string& title :
         ReadSalutationTitles(files_, code, digits[i])) {
      lists[i]->addItem(QString::fromStdString(title));
    }
    // The first title is shown; an empty list shows nothing.
    lists[i]->setCurrentIndex(lists[i]->count() > 0 ? 0 : -1);
  }
}

void TForm1::ShowWriteError(const std::exception& error) {
  dialogs_.Error(configtool::kProductName, error.what());
}

void TForm1::sgCountriesDblClick(int row) {
  // A double click on a row whose name cell is empty does nothing.
  if (!CellText(sgCountries, row, 1).isEmpty()) btnEditClick();
}

void TForm1::btnNewClick() {
  TfrmAddEditCountry dialog(TfrmAddEditCountry::Mode::New, language_, files_,
                            dialogs_, {}, {}, this);
  if (runModal_(dialog) != QDialog::Accepted) return;

  const std::string code = dialog.Code().toStdString();
  const std::string name = dialog.CountryName().toStdString();
  // A country of the built-in list gets its own layout and, where the list
  // has them, its own titles; any other code the template of the language.
  const countries::WorldCountry* builtIn = countries::FindWorldCountry(code);
  CountryLayout layout = builtIn != nullptr
                             ? countries::BuiltInCountryLayout(*builtIn, language_)
                             : NewCountryLayout(language_, name);
  // The dialog's name replaces the layout's name in both cases.
  layout.CountryName = name;
  try {
    WriteCountryLayout(files_, code, layout);
    for (char digit : {kGenderMale, kGenderFemale, kGenderUnknown}) {
      WriteSalutationTitles(files_, code, digit,
                            countries::NewCountryTitles(builtIn, digit));
    }
  } catch (const std::exception& error) {
    ShowWriteError(error);
  }
  // Show what the files hold now, also after a failed write.
  FillDefaultCountryList(chosenDefaultCountry_);
  // Selects the new country in the rebuilt grid by the dialog's trimmed code.
  FillCountryGrid(dialog.Code());
}

void TForm1::btnAddAllCountriesClick() {
  if (!dialogs_.QuestionYesNo(configtool::kProductName,
                              configtool::ToolText(1504, language_).toStdString())) {
    return;
  }
  std::size_t added = 0;
  try {
    // Stays 0 when the call throws, so text 1506 is chosen below.
    added = countries::AddMissingCountries(files_, language_).size();
  } catch (const std::exception& error) {
    ShowWriteError(error);
  }
  // Show what the files hold now, also after a failed write.
  const QString current = CurrentCode();
  FillDefaultCountryList(chosenDefaultCountry_);
  FillCountryGrid(current);
  const QString result =
      added == 0 ? configtool::ToolText(1506, language_)
                 : configtool::ToolText(1505, language_).arg(added);
  dialogs_.Information(configtool::kProductName, result.toStdString());
}

void TForm1::btnEditClick() {
  // The row is taken before the modal dialog runs, so the cell updated afterwards is the one that
  // was edited.
  const int row = sgCountries->currentRow();
  const QString code = CurrentCode();
  if (code.isEmpty()) return;
  const QString name = CurrentName();

  TfrmAddEditCountry dialog(TfrmAddEditCountry::Mode::Edit, language_, files_,
                            dialogs_, code, name, this);
  if (runModal_(dialog) != QDialog::Accepted) return;

  const QString newName = dialog.CountryName();
  // A change of letter case alone is not a new name.
  if (configtool::AsciiUpper(newName) == configtool::AsciiUpper(name)) return;
  try {
    WriteCountryName(files_, code.toStdString(), newName.toStdString());
  } catch (const std::exception& error) {
    ShowWriteError(error);
    // After a failed write the grid keeps the old name.
    return;
  }
  SetCellText(sgCountries, row, 1, newName);
  // The name field follows as well when the renamed code is the one chosen in cbxCountry.
  if (code == cbxCountry->currentText()) edtCountryName->setText(newName);
}

void TForm1::RemoveCurrentCountryRow() {
  // Blocked so that the removal and the new current cell trigger nothing; btnDeleteClick loads the
  // details once afterwards.
  const QSignalBlocker blocker(sgCountries);
  const int row = sgCountries->currentRow();
  if (sgCountries->rowCount() > 1) {
    sgCountries->removeRow(row);
    // Selects the row that moved into the removed slot, or the new last row. For example, removing
    // index 4 of 5 rows selects index 3.
    sgCountries->setCurrentCell(std::min(row, sgCountries->rowCount() - 1), 0);
  } else {
    // The last row is emptied instead of removed, so one placeholder row stays, as FillCountryGrid
    // keeps it.
    SetCellText(sgCountries, 0, 0, QString());
    SetCellText(sgCountries, 0, 1, QString());
    sgCountries->setCurrentCell(0, 0);
  }
}

void TForm1::btnDeleteClick() {
  const QString code = CurrentCode();
  // Repeats the rule that disables btnDelete, so the stored default country is refused here too.
  if (code.isEmpty() || configtool::SameCode(code, StoredDefaultCountry())) {
    return;
  }
  if (!dialogs_.QuestionYesNo(configtool::kProductName,
                              configtool::ToolText(1077, language_)
                                  .toStdString())) {
    return;
  }
  try {
    DeleteCountry(files_, code.toStdString());
  } catch (const std::exception& error) {
    ShowWriteError(error);
    // After a failed delete nothing on the page changes.
    return;
  }

  RemoveCurrentCountryRow();
  // Keeps the current choice of cbxCountry; if that fill returns false, the stored default country
  // is used instead.
  if (!FillDefaultCountryList(cbxCountry->currentText())) {
    FillDefaultCountryList(StoredDefaultCountry());
  }
  // Needed because the blocker in RemoveCurrentCountryRow suppressed the change of current row.
  LoadCountryDetails();
}

void TForm1::btnEditGreetingsClick() {
  const QString code = CurrentCode();
  if (code.isEmpty()) return;
  TfrmAanspreektitels dialog(code, language_, files_, dialogs_, this);
  // Only an accepted dialog reloads the title lists.
  if (runModal_(dialog) == QDialog::Accepted) LoadTitleLists();
}
