// The records one address is composed from, chosen by their identifiers as
// the address-book window would have them current: an organization with the
// given contact person or its default one, or a private person.

#ifndef VELORIN_TOOLS_VELORIN_DB_ADDRESS_SELECTION_H_
#define VELORIN_TOOLS_VELORIN_DB_ADDRESS_SELECTION_H_

#include <string>

#include "data/data_module.h"
#include "data/table_record.h"
#include "output/current_records.h"

namespace velorin_db {

struct AddressIds {
  std::string organization;
  std::string contact;  // with an organization only; empty: its default contact
  std::string privatePerson;
};

class AddressSelection {
 public:
  explicit AddressSelection(data::TfrmDM& dm)
      : dm_(dm), organization_(dm.TzDbf2), contact_(dm.TzDbf3), privatePerson_(dm.TzDbf4) {}

  // Moves the tables onto the records; empty text, or what was not found
  // ("no organization ID", "contact person ... does not belong to ...").
  std::string Select(const AddressIds& ids);

  const output::CurrentRecords& records() const { return records_; }
  output::AddressPage page() const { return page_; }

 private:
  data::TfrmDM& dm_;
  data::TableRecord organization_;
  data::TableRecord contact_;
  data::TableRecord privatePerson_;
  output::CurrentRecords records_;
  output::AddressPage page_ = output::AddressPage::Organizations;
};

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_ADDRESS_SELECTION_H_
