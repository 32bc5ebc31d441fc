// The pictures of the address-book window, drawn here with QPainter so that
// they need no image files: the record indicator of the grids, the house
// that resets the view, the icons of the four tool buttons and the find
// button of the search boxes.

#ifndef VELORIN_BROWSER_PICTURES_PICTURES_H_
#define VELORIN_BROWSER_PICTURES_PICTURES_H_

#include <QIcon>
#include <QPixmap>

namespace browser {

// A small solid triangle pointing right: the grid's current record.
QIcon IndicatorIcon();
// A house with a red roof, `size` pixels square.
QPixmap HousePixmap(int size);
// Tool-button icons, 16 by 16.
QIcon AddressBookIcon();
QIcon OrganizationIcon();
QIcon ContactIcon();
QIcon PrivatePersonIcon();
QIcon InfoIcon();
// A magnifying glass for the search boxes' find button.
QIcon FindIcon();

}  // namespace browser

#endif  // VELORIN_BROWSER_PICTURES_PICTURES_H_
