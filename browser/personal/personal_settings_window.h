// TfrmExtraInstellingen: the user's own capitals, empty lines and name-line
// switches, on top of the shared settings. Save puts them into the running
// add-in (and, when the installation allows it, into the user's store);
// "Cancel personal settings" deletes the stored ones. The KIX settings are
// kept and saved with the others but not shown.

#ifndef VELORIN_BROWSER_PERSONAL_PERSONAL_SETTINGS_WINDOW_H_
#define VELORIN_BROWSER_PERSONAL_PERSONAL_SETTINGS_WINDOW_H_

#include <QDialog>
#include <vector>

#include "browser/common/window_context.h"
#include "settings/shared_settings.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace browser {

// The window's results besides QDialog::Accepted (saved) and Rejected
// (closed).
inline constexpr int kPersonalSettingsCancelled = 99;

class TfrmExtraInstellingen : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmExtraInstellingen(const WindowContext& context,
                                 QWidget* parent = nullptr);

  QTabWidget* RzPageControl1;
  QGroupBox* KixGroup;      // hidden
  QPushButton* btnSave;
  QPushButton* btnClose;
  QPushButton* btnCancelPersonal;

  // The control of a setting.
  QCheckBox* CheckBoxFor(bool SharedSettings::*setting) const;
  QSpinBox* SpinBoxFor(int SharedSettings::*setting) const;

 public slots:
  void btnSaveClick();
  void btnCancelPersonalClick();

 private:
  QWidget* CreateFirstPage();
  QWidget* CreateSecondPage();
  QCheckBox* AddCheckBox(QWidget* parent, int text, bool SharedSettings::*setting);
  QSpinBox* AddSpinBox(QWidget* parent, int maximum, int SharedSettings::*setting);

  const WindowContext& context_;
  std::vector<std::pair<bool SharedSettings::*, QCheckBox*>> checkBoxes_;
  std::vector<std::pair<int SharedSettings::*, QSpinBox*>> spinBoxes_;
};

// Shows the window; returns 1 saved, 0 closed, 99 personal settings
// cancelled.
int ShowPersonalSettings(const WindowContext& context);

}  // namespace browser

#endif  // VELORIN_BROWSER_PERSONAL_PERSONAL_SETTINGS_WINDOW_H_
