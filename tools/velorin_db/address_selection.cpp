/*
 * Puts the tables on the records of one address and records which of them it uses. It returns an
 * error text, or an empty text on success.
 */
#include "tools/velorin_db/address_selection.h"

#include "output/text_rules.h"
#include "tools/velorin_db/address_records.h"

namespace velorin_db {

std::string AddressSelection::Select(const AddressIds& ids) {
  // The pointers are cleared first so that a failed selection keeps none from a previous one.
  records_ = {};
  // A private person's id takes precedence, and any organization or contact ids are then ignored.
  if (!ids.privatePerson.empty()) {
    page_ = output::AddressPage::PrivatePersons;
    if (!GoToRecordWithId(dm_.TzDbf4, "pp_id", ids.privatePerson)) {
      return "no private person " + ids.privatePerson;
    }
    records_.privatePerson = &privatePerson_;
    return {};
  }
  page_ = output::AddressPage::Organizations;
  if (!GoToRecordWithId(dm_.TzDbf2, "o_id", ids.organization)) {
    return "no organization " + ids.organization;
  }
  records_.organization = &organization_;
  const std::string organizationId = dm_.TzDbf2.GetFieldStr("o_id");
  // Without a contact id, an organization without contacts still succeeds, with no contact set.
  if (!ids.contact.empty()) {
    if (!GoToRecordWithId(dm_.TzDbf3, "c_id", ids.contact)) {
      return "no contact person " + ids.contact;
    }
    if (output::TrimTrailingBlanks(dm_.TzDbf3.GetFieldStr("c_o_id")) !=
        output::TrimTrailingBlanks(organizationId)) {
      return "contact person " + ids.contact + " does not belong to organization " +
             ids.organization;
    }
    records_.contact = &contact_;
  } else if (GoToDefaultContact(dm_.TzDbf3, organizationId)) {
    records_.contact = &contact_;
  }
  return {};
}

}  // namespace velorin_db
