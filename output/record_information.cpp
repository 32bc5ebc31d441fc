/*
 * Gathers what the information views show for an organization, a contact person or a private
 * person: a fixed list of groups, each a heading text number with the non-empty values of its
 * fields in order, then the remarks as stored. The persons' first group holds the line that
 * ComposeNameLine builds, so it follows the same style and settings as the address block.
 */
#include "output/record_information.h"

#include <initializer_list>

#include "output/name_line.h"

namespace output {

namespace {

constexpr int kOrganization = 1029;
constexpr int kTelephone = 1047;
constexpr int kFax = 1048;
constexpr int kEmail = 1049;
constexpr int kWebsite = 1050;
constexpr int kMobile = 1064;
constexpr int kContact = 1068;
constexpr int kPrivatePerson = 1069;

// Every group is returned even when none of its fields has a value, so the views get the same
// headings in the same order; with o_tel_1 empty and o_tel_2 filled, the group holds one value.
InformationGroup Group(int heading, const AddressRecord* record,
                       std::initializer_list<const char*> fields) {
  InformationGroup group{heading, {}};
  for (const char* field : fields) {
    std::string value = FieldText(record, field);
    if (!value.empty()) group.values.push_back(std::move(value));
  }
  return group;
}

InformationGroup NameGroup(int heading, const CurrentRecords& records,
                           AddressPage page, WritingStyle style,
                           const ComposerContext& context) {
  InformationGroup group{heading, {}};
  std::string line;
  // When there is no name line, ComposeNameLine leaves `line` empty and the group stays without
  // values.
  if (ComposeNameLine(records, page, style, context, line) && !line.empty()) {
    group.values.push_back(line);
  }
  return group;
}

}  // namespace

RecordInformation OrganizationInformation(const AddressRecord& organization) {
  const AddressRecord* o = &organization;
  return {{Group(kOrganization, o, {"o_name_1", "o_name_2"}),
           Group(kTelephone, o, {"o_tel_1", "o_tel_2"}),
           Group(kFax, o, {"o_fax_1", "o_fax_2"}),
           Group(kEmail, o, {"o_email"}),
           Group(kWebsite, o, {"o_http"})},
          organization.FieldValue("o_remarks")};
}

RecordInformation ContactInformation(const CurrentRecords& records,
                                     WritingStyle style,
                                     const ComposerContext& context) {
  const AddressRecord* c = records.contact;
  // The name group reads the organizations page, so the attention text comes from that page's
  // country; the remarks are empty when there is no contact record.
  return {{NameGroup(kContact, records, AddressPage::Organizations, style, context),
           Group(kTelephone, c, {"c_bd_tel_1", "c_bd_tel_2"}),
           Group(kFax, c, {"c_bd_fax_1", "c_bd_fax_2"}),
           Group(kMobile, c, {"c_bd_mob_1", "c_bd_mob_2"}),
           Group(kEmail, c, {"c_bd_email"})},
          c != nullptr ? c->FieldValue("c_remarks") : std::string()};
}

RecordInformation PrivatePersonInformation(const CurrentRecords& records,
                                           WritingStyle style,
                                           const ComposerContext& context) {
  const AddressRecord* p = records.privatePerson;
  return {{NameGroup(kPrivatePerson, records, AddressPage::PrivatePersons, style,
                     context),
           Group(kTelephone, p, {"pp_tel_1", "pp_tel_2"}),
           Group(kFax, p, {"pp_fax_1", "pp_fax_2"}),
           Group(kMobile, p, {"pp_mob_1", "pp_mob_2"}),
           Group(kEmail, p, {"pp_email"}),
           Group(kWebsite, p, {"pp_http"})},
          p != nullptr ? p->FieldValue("pp_remarks") : std::string()};
}

}  // namespace output
