// The address-book menu's Import... and Export... entries, the column
// mapping dialog and the import report window.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTableWidget>

#include "browser/exchange/column_mapping_dialog.h"
#include "browser/exchange/import_report_window.h"
#include "main_form_fixture.h"

namespace browser_test {
namespace {

// Start builds and shows the window, so the actions exist and the widgets are laid out before
// their texts and enabling are read.
TEST_F(MainFormTest, AddressBookMenuOffersImportAndExport) {
  browser::TfrmMainForm& form = Start();
  EXPECT_EQ(form.ImportAddresses1->text(), "Import...");
  EXPECT_EQ(form.ExportAddresses1->text(), "Export...");
  EXPECT_TRUE(form.pmAddressbooks->actions().contains(form.ImportAddresses1));
  // No book yet: import (which makes one) but no export.
  emit form.pmAddressbooks->aboutToShow();
  // Enabling is set in the popup's aboutToShow handling, so the actions are read only after the
  // signal has been emitted here.
  EXPECT_TRUE(form.ImportAddresses1->isEnabled());
  EXPECT_FALSE(form.ExportAddresses1->isEnabled());
}

// The second argument is 1, the language number that gives Dutch texts in the report test below,
// which is why the untouched choice reads "(niet importeren)".
TEST_F(MainFormTest, ColumnMappingDialogGivesTheChosenFieldsOnly) {
  browser::TfrmColumnMapping dialog({"Naam", "Hobby", "Adres"}, 1);
  ASSERT_EQ(dialog.Choices.size(), 3u);
  EXPECT_EQ(dialog.Choices[1]->currentText(), "(niet importeren)");
  // Fields are picked by their code text in each combo box. The Hobby column stays on the skip
  // entry, so Mapping holds only the two columns given a field.
  dialog.Choices[0]->setCurrentIndex(dialog.Choices[0]->findText("pp_ln"));
  dialog.Choices[2]->setCurrentIndex(dialog.Choices[2]->findText("pp_s"));
  EXPECT_EQ(dialog.Mapping(), (std::map<std::string, std::string>{{"Naam", "pp_ln"},
                                                                  {"Adres", "pp_s"}}));
  // Nothing here asks for the mapping to be kept, so SaveRequested stays false.
  EXPECT_FALSE(dialog.SaveRequested());
}

// One rejected and one duplicate entry are added in that order, and the window shows them as rows
// 0 and 1 in that same order.
TEST_F(MainFormTest, ImportReportListsEveryRecordWithPlaceKindAndReason) {
  exchange::ImportReport report;
  report.Add(exchange::ReportKind::Rejected, "card 2", "the last name is empty");
  report.Add(exchange::ReportKind::Duplicate, "line 7", "private person Kok is in the book already");
  // Language 1 gives the Dutch kind text and 2 the English one. Place (column 0) and reason
  // (column 2) come through unchanged in both.
  for (const auto& [language, kind] : {std::pair{1, "geweigerd"}, std::pair{2, "rejected"}}) {
    browser::TfrmImportReport window(report, language);
    ASSERT_EQ(window.Lines->rowCount(), 2);
    EXPECT_EQ(window.Lines->item(0, 0)->text(), "card 2");
    EXPECT_EQ(window.Lines->item(0, 1)->text(), kind);
    EXPECT_EQ(window.Lines->item(1, 2)->text(), "private person Kok is in the book already");
  }
}

}  // namespace
}  // namespace browser_test
