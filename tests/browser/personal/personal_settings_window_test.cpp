// The personal-settings window: saved, not saved, discarded, closed, the
// hidden KIX settings, and what the address-book window does with each
// result.

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "browser/personal/personal_settings_window.h"
#include "browser/standard_hooks.h"
#include "settings/personal_settings.h"
#include "tests/browser/editors/window_test_fixture.h"

namespace browser_test {
namespace {

using browser::TfrmExtraInstellingen;
using S = SharedSettings;

class PersonalSettingsTest : public WindowTest {
 protected:
  void Allow(bool save) {
    state_.settings.PersonalSettingsAvailable = true;
    state_.settings.PersonalSettingsSave = save;
  }
  int Show() { return browser::ShowPersonalSettings(Context()); }
  static platform::UserStore Store() { return platform::UserStore::CurrentUser(); }
};

// The saved values reach both the running settings and the user store, even those of the hidden
// KIX group.
TEST_F(PersonalSettingsTest, SavedChangesTheRunningAddinAndTheStore) {
  Allow(true);
  state_.settings.KixDistance = 30;  // not shown, saved all the same
  // Then is called before Show, and Show's return value is the window's result, so the window's
  // steps are set up first.
  Then<TfrmExtraInstellingen>([](TfrmExtraInstellingen& w) {
    EXPECT_FALSE(w.KixGroup->isVisibleTo(&w));
    EXPECT_TRUE(w.btnCancelPersonal->isVisibleTo(&w));
    EXPECT_EQ(w.SpinBoxFor(&S::KixDistance)->value(), 30);
    w.CheckBoxFor(&S::CapsCity)->setChecked(true);
    w.SpinBoxFor(&S::SpacingStreet)->setValue(2);
    w.CheckBoxFor(&S::PlaceAttention)->setChecked(false);
    w.btnSave->click();
  });
  EXPECT_EQ(Show(), QDialog::Accepted);
  EXPECT_TRUE(state_.settings.CapsCity);
  EXPECT_EQ(state_.settings.SpacingStreet, 2);
  // The stored integers follow the widgets: a checked box is 1, an unchecked one 0, a spin box its
  // value, and the hidden KIX distance keeps the 30 it had.
  EXPECT_EQ(Store().ReadInteger("36"), 1);
  EXPECT_EQ(Store().ReadInteger("44"), 2);
  EXPECT_EQ(Store().ReadInteger("52"), 0);
  EXPECT_EQ(Store().ReadInteger("72"), 30);
  // A later load gives the saved values back.
  SharedSettings reloaded;
  // This is set as Allow sets it for the running settings, before LoadPersonalSettings reads the
  // store into the fresh object.
  reloaded.PersonalSettingsAvailable = true;
  LoadPersonalSettings(reloaded);
  EXPECT_TRUE(reloaded.CapsCity);
  EXPECT_EQ(reloaded.KixDistance, 30);
}

// With saving off, the cancel button is hidden and Accepted changes only state_.settings; no store
// key is created.
TEST_F(PersonalSettingsTest, WithoutSavingOnlyTheRunningAddinChanges) {
  Allow(false);
  Then<TfrmExtraInstellingen>([](TfrmExtraInstellingen& w) {
    EXPECT_FALSE(w.btnCancelPersonal->isVisibleTo(&w));
    w.CheckBoxFor(&S::CapsCountry)->setChecked(true);
    w.btnSave->click();
  });
  EXPECT_EQ(Show(), QDialog::Accepted);
  EXPECT_TRUE(state_.settings.CapsCountry);
  EXPECT_FALSE(Store().KeyExists());
}

// Escape rejects the window: the checked box is dropped from the running settings and nothing is
// written.
TEST_F(PersonalSettingsTest, CloseKeepsEverything) {
  Allow(true);
  Then<TfrmExtraInstellingen>([](TfrmExtraInstellingen& w) {
    w.CheckBoxFor(&S::CapsCountry)->setChecked(true);
    w.reject();  // Escape
  });
  EXPECT_EQ(Show(), QDialog::Rejected);
  EXPECT_FALSE(state_.settings.CapsCountry);
  EXPECT_FALSE(Store().KeyExists());
}

TEST_F(PersonalSettingsTest, CancellingPersonalSettingsAsksAndDeletesTheKey) {
  Allow(true);
  platform::UserStore store = Store();
  // A key with one value is written first, so that its removal can be seen.
  ASSERT_TRUE(store.Open(true));
  ASSERT_TRUE(store.WriteInteger("31", 1));
  Then<TfrmExtraInstellingen>([this](TfrmExtraInstellingen& w) {
    // Without AnswerYes the scripted question gets its default answer, so the window stays open
    // and the key stays; both questions end up in Messages.
    w.btnCancelPersonal->click();  // No: nothing happens
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Store().KeyExists());
    dialogs_.AnswerYes();
    w.btnCancelPersonal->click();
  });
  // Only the confirmed click ends Show with kPersonalSettingsCancelled, and by then the key is
  // gone.
  EXPECT_EQ(Show(), browser::kPersonalSettingsCancelled);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Are you sure?", "Are you sure?"}));
  EXPECT_FALSE(Store().KeyExists());
}

// Through the address-book window: the button is there only when the
// installation allows personal settings; discarding brings the shared
// values back into the preview at once.
TEST_F(PersonalSettingsTest, TheWindowReloadsSharedSettingsAfterADiscard) {
  // Both entries of section "6" are set to 1; the last test shows the first of them at 0 hides the
  // button.
  platform::WriteString(state_.files->System01(), "6", "1", "1");
  platform::WriteString(state_.files->System01(), "6", "2", "1");
  const std::string book = AddBook("Customers");
  AddOrganization(book, "Acme");
  browser::TfrmMainForm& form =
      Start(browser::StandardHooks(state_, Runner()));
  ASSERT_TRUE(form.btnExtraInstellingen->isVisibleTo(&form));
  Then<TfrmExtraInstellingen>([](TfrmExtraInstellingen& w) {
    w.CheckBoxFor(&S::CapsCompany)->setChecked(true);
    w.btnSave->click();
  });
  // The first round saves CapsCompany, so the preview shows the organization name in capitals.
  form.btnExtraInstellingenClick();
  EXPECT_NE(form.RzMemo1->toPlainText().indexOf("ACME"), -1);

  Then<TfrmExtraInstellingen>([this](TfrmExtraInstellingen& w) {
    dialogs_.AnswerYes();
    w.btnCancelPersonal->click();
  });
  // The second round discards: the window reloads the shared settings, so CapsCompany is off and
  // the capitals leave the preview without another refresh.
  form.btnExtraInstellingenClick();
  EXPECT_FALSE(state_.settings.CapsCompany);
  EXPECT_EQ(form.RzMemo1->toPlainText().indexOf("ACME"), -1);
  EXPECT_FALSE(Store().KeyExists());
}

TEST_F(PersonalSettingsTest, NoButtonWhenTheInstallationHasNoPersonalSettings) {
  platform::WriteString(state_.files->System01(), "6", "1", "0");
  browser::TfrmMainForm& form = Start(browser::StandardHooks(state_, Runner()));
  EXPECT_FALSE(form.btnExtraInstellingen->isVisibleTo(&form));
}

}  // namespace
}  // namespace browser_test
