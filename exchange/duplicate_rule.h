// When an imported record is the same as one already in the book. Texts are
// compared trimmed, without regard to letter case, accents, blanks and
// punctuation ("Van den Berg B.V." = "van den berg bv").
//
//   organizations: name, postcode and house number (of the first address
//                  that has a postcode or a house number);
//   persons:       last name, first name (or, when either has none, the
//                  first letter of first name or initials), postcode and
//                  house number; contact persons within their organization.

#ifndef VELORIN_EXCHANGE_DUPLICATE_RULE_H_
#define VELORIN_EXCHANGE_DUPLICATE_RULE_H_

#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/address_entry.h"

namespace exchange {

// The compared form of a text.
std::string FoldForCompare(const std::string& text);

// The key of an organization (o_* fields).
std::string OrganizationKey(const Fields& organization);

// A person (prefix "c_" with the private address "c_pd_", or "pp_").
struct PersonKey {
  std::string lastName, firstName, initial, postcode, number;
};
PersonKey ContactKey(const Fields& contact);
PersonKey PrivatePersonKey(const Fields& person);

bool SamePerson(const PersonKey& a, const PersonKey& b);

// Keys of persons already present, looked up by last name, postcode and
// house number.
class PersonIndex {
 public:
  void Add(const PersonKey& key) { keys_[Bucket(key)].push_back(key); }
  bool Contains(const PersonKey& key) const;

 private:
  static std::string Bucket(const PersonKey& key) {
    return key.lastName + '\x1f' + key.postcode + '\x1f' + key.number;
  }
  std::unordered_map<std::string, std::vector<PersonKey>> keys_;
};

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_DUPLICATE_RULE_H_
