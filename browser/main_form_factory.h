// Makes the address-book window (TfrmMainForm) for the add-in's window seam.

#ifndef VELORIN_BROWSER_MAIN_FORM_FACTORY_H_
#define VELORIN_BROWSER_MAIN_FORM_FACTORY_H_

#include <memory>

#include "addin/address_book_window.h"

namespace browser {

// Creates the window over `state` (which outlives it): loads the shared and
// personal settings into the state and fills the lists.
std::unique_ptr<addin::AddressBookWindow> CreateMainForm(addin::AddinState& state);

}  // namespace browser

#endif  // VELORIN_BROWSER_MAIN_FORM_FACTORY_H_
