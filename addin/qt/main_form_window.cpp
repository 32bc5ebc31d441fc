// The address-book window behind the add-in's window seam: created once,
// shown modally, hidden when it closes and kept for the next press.

#include "addin/qt/main_form_window.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "addin/addin_state.h"
#include "addin/window_services.h"
#include "browser/main_form.h"
#include "browser/standard_hooks.h"
#include "output/insertion.h"

namespace addin {

namespace {

class MainFormWindow : public AddressBookWindow {
 public:
  explicit MainFormWindow(AddinState& state)
      : services_(state), form_(new browser::TfrmMainForm(services_, Hooks(services_))) {}

  // A window whose scheduled destruction has not come yet goes now: the
  // library that holds its code may be unloaded before the event loop
  // runs again. (Deleting it also withdraws its pending deletion.)
  ~MainFormWindow() override { delete form_.data(); }

  bool IsShowing() const override { return form_ && form_->isVisible(); }

  void UpdateSelectButton(int documentCount) override {
    if (!form_) return;
    form_->btnSelect->setEnabled(documentCount > 0 && form_->CurrentPageHasRecord());
  }

  void ShowModal() override {
    if (form_) form_->ShowModalWindow();
  }

  void ScheduleDestruction() override {
    if (!form_ || scheduled_) return;
    scheduled_ = true;
    // The tables may go before the event loop runs again.
    form_->ReleaseTables();
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != form_) {
      form_->setParent(active, form_->windowFlags());
    }
    form_->deleteLater();
  }

 private:
  static browser::BrowserHooks Hooks(WindowServices& services) {
    browser::BrowserHooks hooks = browser::StandardHooks(services);
    hooks.InsertAddress = &output::InsertAddress;
    return hooks;
  }

  // What the window sees of the state; declared first, so it outlives the
  // window.
  WindowServices services_;
  QPointer<browser::TfrmMainForm> form_;
  bool scheduled_ = false;
};

}  // namespace

std::unique_ptr<AddressBookWindow> CreateMainForm(AddinState& state) {
  return std::make_unique<MainFormWindow>(state);
}

}  // namespace addin
