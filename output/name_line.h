// The name line of the address block: the person's name with the salutation
// title, the titles before and after the name and, in the formal style, the
// country's attention abbreviation ("T.a.v.", "Attn:").
//
// The composer places the line in the block; the information views of a
// contact or private person show the same line as their heading.

#ifndef VELORIN_OUTPUT_NAME_LINE_H_
#define VELORIN_OUTPUT_NAME_LINE_H_

#include <string>
#include <string_view>

#include "output/address_block.h"
#include "output/composer_context.h"
#include "output/current_records.h"
#include "output/record_country.h"

namespace output {

// The name fields of a contact person (c_...) or a private person (pp_...),
// read as text.
struct PersonName {
  std::string salutation;   // gender digit followed by the title
  std::string titleBefore;
  std::string initials;
  std::string firstName;
  std::string prefix;       // tussenvoegsel such as "van"
  std::string lastName;
  std::string titleAfter;
};

// Reads the contact person's fields on the organizations page and the
// private person's on the private-persons page.
PersonName ReadPersonName(const AddressRecord* person, AddressPage page);

// The name line, or empty when the person has none (no last name), with
// the given attention abbreviation.
std::string NameLineText(const PersonName& name, WritingStyle style,
                         const SharedSettings& settings,
                         std::string_view attentionText);

// The same with the country's AttentionText, read only when the formal
// style would place it.
std::string NameLineText(const PersonName& name, WritingStyle style,
                         const SharedSettings& settings,
                         RecordCountry& country);

// Appends the page person's name line to the block, followed by
// SpacingContact empty lines. Nothing is appended when there is no line.
void ComposeNameLine(const CurrentRecords& records, AddressPage page,
                     WritingStyle style, const SharedSettings& settings,
                     RecordCountry& country, AddressBlock& block);

// Text-only form for the information views: hands the line back in `text`
// and returns true, or leaves `text` untouched and returns false when there
// is no line. The attention text comes from the page's country (o_c or
// pp_c).
bool ComposeNameLine(const CurrentRecords& records, AddressPage page,
                     WritingStyle style, const ComposerContext& context,
                     std::string& text);

}  // namespace output

#endif  // VELORIN_OUTPUT_NAME_LINE_H_
