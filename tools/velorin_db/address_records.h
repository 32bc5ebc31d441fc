// Puts the data module's tables on the records an address is composed
// from, as the main window would have them current.

#ifndef VELORIN_TOOLS_VELORIN_DB_ADDRESS_RECORDS_H_
#define VELORIN_TOOLS_VELORIN_DB_ADDRESS_RECORDS_H_

#include <string>

class TTzDbf;

namespace velorin_db {

// Moves `table` onto the first visible record whose `idField` holds `id`
// (trailing blanks ignored, letters compared without regard to case).
// False, with the table on no particular record, when there is none.
bool GoToRecordWithId(TTzDbf& table, const std::string& idField,
                      const std::string& id);

// Moves the contact table onto the contact the main window shows first for
// the organization `organizationId` (as read from the organization, 38
// characters): in last-name order (tag INDEX01) its default contact
// (c_standard), else its first contact. False when it has none.
bool GoToDefaultContact(TTzDbf& contacts, const std::string& organizationId);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_ADDRESS_RECORDS_H_
