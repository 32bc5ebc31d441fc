// The messages of the two deletes the window refuses after checking the
// tables again (records added by another workstation since the menu opened,
// or hidden from the lists by a letter of the strip). They are the window's
// own, beside the numbered text table, in Dutch (1) and English (2).

#ifndef VELORIN_BROWSER_REFUSAL_TEXTS_H_
#define VELORIN_BROWSER_REFUSAL_TEXTS_H_

#include <string>

namespace browser {

std::string BookNotEmptyText(int language);
std::string OrganizationHasContactsText(int language);

}  // namespace browser

#endif  // VELORIN_BROWSER_REFUSAL_TEXTS_H_
