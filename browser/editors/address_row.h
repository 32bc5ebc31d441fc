// The five fields of one address (street, house number, addition on the
// first row; postcode and place on the second) with their two labels, and
// their arrangement by the country's house-number and postcode positions:
// number first when the house number stands before the street, place first
// when the postcode stands after it. Positions are pixels within the parent
// (the address page or the window); widths never change.

#ifndef VELORIN_BROWSER_EDITORS_ADDRESS_ROW_H_
#define VELORIN_BROWSER_EDITORS_ADDRESS_ROW_H_

#include "browser/editors/country_lookup.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace browser {

struct WindowContext;

// Where the fields stand: the first x of both rows, the two row tops, and
// the x of the later fields in the arranged order.
struct AddressGeometry {
  int left;               // street (or house number) and postcode (or place)
  int firstRowTop;
  int secondRowTop;
  int additionArranged;   // x of the addition when the number comes first
  int streetArranged;     // x of the street when the number comes first
  int postcodeArranged;   // x of the postcode when the place comes first
};

struct AddressRow {
  QLabel* streetLabel = nullptr;
  QLabel* postcodeLabel = nullptr;
  QLineEdit* street = nullptr;
  QLineEdit* number = nullptr;
  QLineEdit* addition = nullptr;
  QLineEdit* postcode = nullptr;
  QLineEdit* place = nullptr;

  // Makes the labels and the five edits on `parent` in the unarranged
  // order (street, number, addition; postcode, place).
  static AddressRow Create(QWidget* parent, const AddressGeometry& at);

  // PositioneerAdres and PositioneerPostcodePlaats: moves the fields when
  // the house-number position is exactly 1 / the postcode position is 1 or
  // more, sets the tab order of the five fields after `before` (nullptr:
  // leaves the chain's start as it is) and the labels' texts.
  void Arrange(const AddressPositions& positions, const AddressGeometry& at,
               const WindowContext& context, QWidget* before = nullptr);
  // The last field in the tab order after Arrange.
  QLineEdit* LastInTabOrder() const { return last_; }

 private:
  QLineEdit* last_ = nullptr;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_ADDRESS_ROW_H_
