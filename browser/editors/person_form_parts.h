// Pieces the two person editors lay out alike: a label beside its field,
// and the name rows with the three salutation lists.

#ifndef VELORIN_BROWSER_EDITORS_PERSON_FORM_PARTS_H_
#define VELORIN_BROWSER_EDITORS_PERSON_FORM_PARTS_H_

#include <QComboBox>
#include <QLabel>

namespace browser {

inline constexpr int kRowHeight = 22;

// A label at the row's left; fields start at `fieldLeft`.
inline QLabel* RowLabel(QWidget* parent, const QString& text, int top,
                        int fieldLeft) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(8, top, fieldLeft - 12, kRowHeight);
  return label;
}

// A pick-only salutation list.
inline QComboBox* TitleList(QWidget* parent, const char* name, int x, int top,
                            int width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  list->setGeometry(x, top, width, kRowHeight + 2);
  return list;
}

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_PERSON_FORM_PARTS_H_
