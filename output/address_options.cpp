/*
 * Works out which address options, groups and buttons the main window enables, and which option it
 * selects, from the current records, the page and whether a document is open.
 * InitializeAddressOptions fills the availability of each option first, because ChooseOption reads
 * it.
 */
#include "output/address_options.h"

namespace output {

namespace {

int ChooseOption(const AddressOptionsState& state, AddressPage page,
                 int previous) {
  if (page == AddressPage::PrivatePersons) return kPrivatePersonAddress;

  // option starts as previous, so it stays unchanged when no option 0 to 3 is available.
  int option = previous;
  const bool keep = previous >= kPhysicalAddress &&
                    previous <= kContactPrivateAddress &&
                    state.available[previous];
  if (!keep) {
    // The loop stops at 3, since option 4 belongs to the private-persons page.
    for (int candidate = kPhysicalAddress; candidate <= kContactPrivateAddress;
         ++candidate) {
      if (state.available[candidate]) {
        option = candidate;
        break;
      }
    }
  }
  // This runs after the search and overrides it: coming from 4 or from no choice gives 0, even
  // when 0 is unavailable.
  if (previous == kNoOption || previous == kPrivatePersonAddress) {
    option = kPhysicalAddress;
  }
  return option;
}

}  // namespace

AddressOptionsState InitializeAddressOptions(const CurrentRecords& records,
                                             AddressPage page,
                                             int previousOption,
                                             bool documentOpen) {
  AddressOptionsState state;
  const bool organization = records.OrganizationCurrent();
  const bool contact = records.ContactCurrent();
  const bool privatePerson = records.PrivatePersonCurrent();
  const bool organizationsPage = page == AddressPage::Organizations;

  state.organizationInfoEnabled = organization;
  state.contactInfoEnabled = contact;
  state.privatePersonInfoEnabled = privatePerson;

  for (int option = 0; option < kAddressOptionCount; ++option) {
    state.available[option] = AddressOptionAvailable(records, page, option);
  }
  state.option = ChooseOption(state, page, previousOption);

  state.placementEnabled = organizationsPage && contact;
  state.styleEnabled = contact || privatePerson;
  state.selectEnabled =
      documentOpen && (organizationsPage ? organization : privatePerson);
  return state;
}

}  // namespace output
