// The address-book menu's "Import..." and "Export..." entries.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "browser/exchange/exchange_commands.h"
#include "browser/main_form.h"
#include "browser/table_text.h"
#include "engine/component/tz_dbf.h"

namespace browser {

// Adds both exchange entries after a separator on the address-book menu; their enabling is
// re-checked each time the menu is about to show.
void TfrmMainForm::CreateExchangeMenuItems() {
  pmAddressbooks->addSeparator();
  ImportAddresses1 = pmAddressbooks->addAction(QText(3100));
  ImportAddresses1->setObjectName("ImportAddresses");
  ExportAddresses1 = pmAddressbooks->addAction(QText(3101));
  ExportAddresses1->setObjectName("ExportAddresses");
  connect(ImportAddresses1, &QAction::triggered, this, &TfrmMainForm::ImportAddresses1Click);
  connect(ExportAddresses1, &QAction::triggered, this, &TfrmMainForm::ExportAddresses1Click);
  // After the menu's own enabling: import needs writable tables, export a book.
  connect(pmAddressbooks, &QMenu::aboutToShow, this, [this] {
    // Guarded shows any exception through the view instead of letting it leave the signal handler.
    Guarded([this] {
      ImportAddresses1->setEnabled(model_->AllTablesWritable());
      ExportAddresses1->setEnabled(RecordThere(Books(), "a_id"));
    });
  });
}

void TfrmMainForm::ImportAddresses1Click() {
  // The action scope holds back preview refreshes caused by reloading the books until the click
  // ends, then refreshes once.
  ActionScope action(*model_);
  Guarded([this] {
    // Without a data module no exchange context can be built, so the click does nothing.
    if (addin_.DataModule() == nullptr) return;
    // Read before importing so the book list can be reloaded on the same book afterwards.
    const std::string bookId = Field(Books(), "a_id");
    ExchangeContext context{*addin_.DataModule(), addin_.Language(),
                            TrimRight(Field(Books(), "a_name")),
                            addin_.Settings().DefaultCountry, addin_.Files()};
    // When the import returns false, the lists are not reloaded.
    if (!ImportAddresses(this, context)) return;
    LoadAddressbooks(bookId);
    QCoreApplication::processEvents();
  });
}

void TfrmMainForm::ExportAddresses1Click() {
  ActionScope action(*model_);
  Guarded([this] {
    if (addin_.DataModule() == nullptr) return;
    ExchangeContext context{*addin_.DataModule(), addin_.Language(),
                            TrimRight(Field(Books(), "a_name")),
                            addin_.Settings().DefaultCountry, addin_.Files()};
    ExportAddresses(this, context);
  });
}

}  // namespace browser
