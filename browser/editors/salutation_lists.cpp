/*
 * Keeps the three salutation combo boxes so that at most one has a selection. kDigits lines up
 * with lists_ by index, so list i reads its titles, matches a stored greeting and builds the
 * greeting with the same gender digit. Fill and SelectStored set selections directly, which does
 * not emit activated. Only a user's choice runs OnAanspreektitelChange, which clears the other
 * lists and calls changed_.
 */
#include "browser/editors/salutation_lists.h"

#include <QComboBox>

#include "browser/editors/country_lookup.h"
#include "settings/salutation_titles.h"

namespace browser {

namespace {
constexpr char kDigits[3] = {kGenderMale, kGenderFemale, kGenderUnknown};
}  // namespace

SalutationLists::SalutationLists(QComboBox* men, QComboBox* women,
                                 QComboBox* either, std::function<void()> changed,
                                 QObject* parent)
    : QObject(parent), lists_{men, women, either}, changed_(std::move(changed)) {
  for (QComboBox* list : lists_) {
    // The lambda captures its list, so one handler serves all three.
    connect(list, &QComboBox::activated, this,
            [this, list] { OnAanspreektitelChange(list); });
  }
}

void SalutationLists::Fill(const SettingsFiles& files,
                           const std::string& countryCode) {
  // A blank country code leaves all three lists empty and unselected.
  const std::string code = Trimmed(countryCode);
  for (int i = 0; i < 3; ++i) {
    // StelAanspreekTitelIn: keys 1, 2, ... up to the first gap.
    QComboBox* list = lists_[i];
    list->clear();
    if (!code.empty()) {
      for (const std::string& title : ReadSalutationTitles(files, code, kDigits[i])) {
        list->addItem(QString::fromStdString(title));
      }
    }
    // -1 means no selection; the either-gender list may get its first title just below.
    list->setCurrentIndex(-1);
  }
  if (lists_[2]->count() > 0) lists_[2]->setCurrentIndex(0);
}

void SalutationLists::SelectStored(const std::string& greeting) {
  const std::string stored = Trimmed(greeting);
  if (stored.empty()) return;
  int which = -1;
  for (int i = 0; i < 3; ++i) {
    // Only the first character picks the list; the title looked up is everything after it.
    if (stored[0] == kDigits[i]) which = i;
  }
  if (which < 0) return;
  QComboBox* list = lists_[which];
  const QString title = QString::fromStdString(stored.substr(1));
  for (int item = 0; item < list->count(); ++item) {
    if (QString::compare(list->itemText(item), title, Qt::CaseInsensitive) == 0) {
      list->setCurrentIndex(item);
      ClearOthers(list);
      return;
    }
  }
  list->setCurrentIndex(-1);
}

std::optional<std::string> SalutationLists::Greeting() const {
  std::optional<std::string> greeting;
  for (int i = 0; i < 3; ++i) {
    if (lists_[i]->currentIndex() >= 0) {
      // Each later list with a selection overwrites this, hence the last one wins.
      greeting = std::string(1, kDigits[i]) + lists_[i]->currentText().toStdString();
    }
  }
  return greeting;
}

void SalutationLists::OnAanspreektitelChange(QComboBox* list) {
  ClearOthers(list);
  if (changed_) changed_();
}

void SalutationLists::ClearOthers(QComboBox* keep) {
  for (QComboBox* list : lists_) {
    if (list != keep) list->setCurrentIndex(-1);
  }
}

}  // namespace browser
