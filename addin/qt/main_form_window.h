// The address-book window (browser::TfrmMainForm) behind the add-in's
// window seam.

#ifndef VELORIN_ADDIN_QT_MAIN_FORM_WINDOW_H_
#define VELORIN_ADDIN_QT_MAIN_FORM_WINDOW_H_

#include <memory>

#include "addin/address_book_window.h"

namespace addin {

// Creates the window over `state` (which outlives it): loads the shared and
// personal settings into the state and fills the lists.
std::unique_ptr<AddressBookWindow> CreateMainForm(AddinState& state);

}  // namespace addin

#endif  // VELORIN_ADDIN_QT_MAIN_FORM_WINDOW_H_
