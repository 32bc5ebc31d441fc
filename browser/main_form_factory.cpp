// A stand-in address-book window until the real one joins: a dialog that
// shows modally and is reused, as the seam asks.

#include "browser/main_form_factory.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace browser {

namespace {

class StandInWindow : public addin::AddressBookWindow {
 public:
  StandInWindow() : dialog_(new QDialog) {
    dialog_->setWindowTitle("Velorin");
    auto* layout = new QVBoxLayout(dialog_);
    layout->addWidget(new QLabel("Velorin"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::reject);
    layout->addWidget(buttons);
  }
  ~StandInWindow() override { delete dialog_.data(); }

  bool IsShowing() const override { return dialog_ && dialog_->isVisible(); }
  void UpdateSelectButton(int) override {}
  void ShowModal() override {
    if (dialog_) dialog_->exec();
  }
  void ScheduleDestruction() override {
    if (dialog_) dialog_->deleteLater();
  }

 private:
  QPointer<QDialog> dialog_;
};

}  // namespace

std::unique_ptr<addin::AddressBookWindow> CreateMainForm(addin::AddinState&) {
  return std::make_unique<StandInWindow>();
}

}  // namespace browser
