// The three salutation lists of the person editors: titles for men, for
// women and for either gender, filled from the country's title sections. At
// most one list has a selection; the stored greeting is the gender digit of
// that list followed by the chosen title ("2Mevrouw").

#ifndef VELORIN_BROWSER_EDITORS_SALUTATION_LISTS_H_
#define VELORIN_BROWSER_EDITORS_SALUTATION_LISTS_H_

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "settings/settings_files.h"

class QComboBox;

namespace browser {

class SalutationLists : public QObject {
  Q_OBJECT

 public:
  // The lists are the men's, the women's and the either-gender list; a
  // user's choice calls `changed`.
  SalutationLists(QComboBox* men, QComboBox* women, QComboBox* either,
                  std::function<void()> changed, QObject* parent = nullptr);

  // Fills the three lists from `countryCode` + "1", "2", "3" and selects the
  // first either-gender title when there is one (any earlier choice is
  // gone).
  void Fill(const SettingsFiles& files, const std::string& countryCode);

  // Selects a stored greeting: its first character chooses the list, the
  // rest is looked up there without regard to case. Found: that title alone
  // is selected. Not found: that list loses its selection, the others keep
  // theirs. Empty, or another first character: nothing changes.
  void SelectStored(const std::string& greeting);

  // The greeting to store, or nothing when no list has a selection (the
  // field then stays as it is). Were several selected, the last of men,
  // women, either gender wins.
  std::optional<std::string> Greeting() const;

  // OnAanspreektitelChange: the user chose a title in `list`.
  void OnAanspreektitelChange(QComboBox* list);

 private:
  void ClearOthers(QComboBox* keep);

  QComboBox* lists_[3];
  std::function<void()> changed_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_SALUTATION_LISTS_H_
