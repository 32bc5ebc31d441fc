// What the information views show of a record: groups, each a heading (a
// number of the add-in's text table) with the record's non-empty values
// under it, and the remarks.
//
// The contact person's and private person's first group holds the name line
// as the address block would write it (writing style, salutation, titles,
// capitals); a person without a last name has none.

#ifndef VELORIN_OUTPUT_RECORD_INFORMATION_H_
#define VELORIN_OUTPUT_RECORD_INFORMATION_H_

#include <string>
#include <vector>

#include "output/composer_context.h"
#include "output/current_records.h"

namespace output {

struct InformationGroup {
  int heading;                      // text number
  std::vector<std::string> values;  // trailing blanks removed, empty left out
};

struct RecordInformation {
  std::vector<InformationGroup> groups;
  std::string remarks;  // as stored
};

RecordInformation OrganizationInformation(const AddressRecord& organization);

// The contact person of `records` (its organization gives the country).
RecordInformation ContactInformation(const CurrentRecords& records,
                                     WritingStyle style,
                                     const ComposerContext& context);

RecordInformation PrivatePersonInformation(const CurrentRecords& records,
                                           WritingStyle style,
                                           const ComposerContext& context);

}  // namespace output

#endif  // VELORIN_OUTPUT_RECORD_INFORMATION_H_
