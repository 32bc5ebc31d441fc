#include "browser/editors/address_row.h"

#include <QLabel>
#include <QLineEdit>

#include "browser/common/window_context.h"

namespace browser {

namespace {

// Widths of the fields; the first x of each row comes from the geometry.
constexpr int kStreetWidth = 200;
constexpr int kShortWidth = 66;  // house number, addition
constexpr int kPostcodeWidth = 103;
constexpr int kPlaceWidth = 235;
constexpr int kGap = 6;
constexpr int kHeight = 22;
constexpr int kLabelLeft = 8;

// Label texts: the unarranged and the arranged order.
constexpr int kStreetNumberAddition = 1032;
constexpr int kNumberAdditionStreet = 1045;
constexpr int kPostcodePlace = 1034;
constexpr int kPlacePostcode = 1046;

// The label text, allowed to break after each "/" when it does not fit
// beside the fields.
QString Breakable(QString text) {
  return text.replace(QChar('/'), QStringLiteral("/\u200B"));
}

}  // namespace

AddressRow AddressRow::Create(QWidget* parent, const AddressGeometry& at) {
  AddressRow row;
  // Two lines of the small editor font fit the row's height.
  row.streetLabel = new QLabel(parent);
  row.streetLabel->setGeometry(kLabelLeft, at.firstRowTop - 2,
                               at.left - kLabelLeft - 2, kHeight + 4);
  row.streetLabel->setWordWrap(true);
  row.postcodeLabel = new QLabel(parent);
  row.postcodeLabel->setGeometry(kLabelLeft, at.secondRowTop - 2,
                                 at.left - kLabelLeft - 2, kHeight + 4);
  row.postcodeLabel->setWordWrap(true);
  auto edit = [parent](int x, int y, int width) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, width, kHeight);
    return e;
  };
  int x = at.left;
  row.street = edit(x, at.firstRowTop, kStreetWidth);
  x += kStreetWidth + kGap;
  row.number = edit(x, at.firstRowTop, kShortWidth);
  x += kShortWidth + kGap;
  row.addition = edit(x, at.firstRowTop, kShortWidth);
  row.postcode = edit(at.left, at.secondRowTop, kPostcodeWidth);
  row.place = edit(at.left + kPostcodeWidth + kGap, at.secondRowTop, kPlaceWidth);
  row.streetLabel->setBuddy(row.street);
  row.postcodeLabel->setBuddy(row.postcode);
  row.last_ = row.place;
  return row;
}

void AddressRow::Arrange(const AddressPositions& positions,
                         const AddressGeometry& at, const WindowContext& context,
                         QWidget* before) {
  const bool numberFirst = positions.houseNumber == HouseNumberPlace::BeforeStreet;
  // After the city, below it or below the country (and any larger number a
  // hand-edited file may hold): the place comes first on the row.
  const bool placeFirst =
      PositionCode(positions.postcode) >= PositionCode(PostcodePlace::AfterCity);
  QLineEdit* firstRow[] = {street, number, addition};
  QLineEdit* secondRow[] = {postcode, place};
  if (numberFirst) {
    number->move(at.left, at.firstRowTop);
    addition->move(at.additionArranged, at.firstRowTop);
    street->move(at.streetArranged, at.firstRowTop);
    firstRow[0] = number;
    firstRow[1] = addition;
    firstRow[2] = street;
  }
  if (placeFirst) {
    place->move(at.left, at.secondRowTop);
    postcode->move(at.postcodeArranged, at.secondRowTop);
    secondRow[0] = place;
    secondRow[1] = postcode;
  }
  QWidget* previous = before;
  for (QLineEdit* field : {firstRow[0], firstRow[1], firstRow[2], secondRow[0],
                           secondRow[1]}) {
    if (previous != nullptr) QWidget::setTabOrder(previous, field);
    previous = field;
  }
  last_ = secondRow[1];
  streetLabel->setText(Breakable(
      context.Text(numberFirst ? kNumberAdditionStreet : kStreetNumberAddition)));
  postcodeLabel->setText(
      Breakable(context.Text(placeFirst ? kPlacePostcode : kPostcodePlace)));
  streetLabel->setBuddy(firstRow[0]);
  postcodeLabel->setBuddy(secondRow[0]);
}

}  // namespace browser
