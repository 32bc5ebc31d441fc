// Which address options, groups and buttons the main window offers after a
// change of record or page, and which option it then chooses. Plain logic:
// the window applies the result to its radio groups and buttons (with the
// option group's change handler detached) and composes with SetExample.

#ifndef VELORIN_OUTPUT_ADDRESS_OPTIONS_H_
#define VELORIN_OUTPUT_ADDRESS_OPTIONS_H_

#include <array>

#include "output/current_records.h"

namespace output {

struct AddressOptionsState {
  // Per option 0 to 4: shown enabled (its street is filled in and it belongs
  // to the page).
  std::array<bool, kAddressOptionCount> available{};
  // The chosen option (may be unavailable, or kNoOption).
  int option = kNoOption;

  bool organizationInfoEnabled = false;   // an organization is current
  bool contactInfoEnabled = false;        // a contact person is current
  bool privatePersonInfoEnabled = false;  // a private person is current
  bool placementEnabled = false;  // organizations page with a current contact
  bool styleEnabled = false;      // a contact or a private person is current
  bool selectEnabled = false;     // a document is open and the page's record
                                  // is current
};

// `previousOption` is the option group's choice before the change
// (kNoOption when it had none); `documentOpen` whether the word processor
// has at least one open document.
//
// On the private-persons page the option is always 4. On the organizations
// page the previous choice is kept while it is still available, else the
// first available of 0 to 3 is taken (the previous one stays when none is);
// coming from the private-persons page (previous choice none or 4) the
// option becomes 0 even when it is not available.
AddressOptionsState InitializeAddressOptions(const CurrentRecords& records,
                                             AddressPage page,
                                             int previousOption,
                                             bool documentOpen);

}  // namespace output

#endif  // VELORIN_OUTPUT_ADDRESS_OPTIONS_H_
