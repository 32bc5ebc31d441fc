/*
 * Maps each address option to the record and field names its address comes from, through one table
 * indexed by option. ReadAddressFields and AddressOptionAvailable both look up that table after
 * rejecting indices outside 0 to 4.
 */
#include "output/current_records.h"

namespace output {

namespace {

struct OptionSource {
  // A pointer to a CurrentRecords member, so records.*record picks the record from the instance
  // passed in.
  const AddressRecord* CurrentRecords::*record;
  const char* street;
  const char* houseNumber;
  const char* addition;
  const char* postcode;
  const char* city;
};

// The order follows the option constants: entry 3 reads the contact, entry 4 the private person.
constexpr OptionSource kOptionSources[kAddressOptionCount] = {
    {&CurrentRecords::organization, "o_pa_s", "o_pa_n", "o_pa_a", "o_pa_pc",
     "o_pa_pl"},
    {&CurrentRecords::organization, "o_ma_s", "o_ma_n", "o_ma_a", "o_ma_pc",
     "o_ma_pl"},
    {&CurrentRecords::organization, "o_ba_s", "o_ba_n", "o_ba_a", "o_ba_pc",
     "o_ba_pl"},
    {&CurrentRecords::contact, "c_pd_s", "c_pd_n", "c_pd_a", "c_pd_pc",
     "c_pd_pl"},
    {&CurrentRecords::privatePerson, "pp_s", "pp_n", "pp_a", "pp_pc",
     "pp_pl"},
};

bool ValidOption(int option) {
  return option >= 0 && option < kAddressOptionCount;
}

}  // namespace

AddressFields ReadAddressFields(const CurrentRecords& records, int option) {
  AddressFields fields;
  if (!ValidOption(option)) return fields;
  const OptionSource& source = kOptionSources[option];
  const AddressRecord* record = records.*source.record;
  fields.street = FieldText(record, source.street);
  fields.houseNumber = FieldText(record, source.houseNumber);
  fields.addition = FieldText(record, source.addition);
  fields.postcode = FieldText(record, source.postcode);
  fields.city = FieldText(record, source.city);
  return fields;
}

bool AddressOptionAvailable(const CurrentRecords& records, AddressPage page,
                            int option) {
  if (!ValidOption(option)) return false;
  const bool privatePage = page == AddressPage::PrivatePersons;
  // Option 4 is allowed only on the private-persons page and options 0 to 3 only on the other; for
  // example, option 3 on the private-persons page gives false.
  if ((option == kPrivatePersonAddress) != privatePage) return false;
  const OptionSource& source = kOptionSources[option];
  // Only the street decides availability; an empty postcode or city still counts as available.
  return !FieldText(records.*source.record, source.street).empty();
}

std::string PageCountryCode(const CurrentRecords& records, AddressPage page) {
  return page == AddressPage::Organizations
             ? FieldText(records.organization, "o_c")
             : FieldText(records.privatePerson, "pp_c");
}

const AddressRecord* PagePerson(const CurrentRecords& records,
                                AddressPage page) {
  return page == AddressPage::Organizations ? records.contact
                                            : records.privatePerson;
}

}  // namespace output
