/*
 * Builds folded comparison keys for organizations and persons and decides when two persons are the
 * same. PersonIndex groups keys by last name, postcode and number, so Contains runs SamePerson
 * only within one bucket.
 */
#include "exchange/duplicate_rule.h"

#include <algorithm>

#include "countries/country_names.h"

namespace exchange {
namespace {

// `p` prefixes the name fields and `address` the address fields. Without initials, the first byte
// of the folded first name stands in: first name 'Anna' gives initial 'a'.
PersonKey KeyOf(const Fields& f, const std::string& p, const std::string& address) {
  PersonKey key;
  key.lastName = FoldForCompare(FieldOf(f, p + "ln"));
  key.firstName = FoldForCompare(FieldOf(f, p + "fn"));
  std::string initials = FoldForCompare(FieldOf(f, p + "init"));
  if (initials.empty()) initials = key.firstName;
  key.initial = initials.substr(0, 1);
  key.postcode = FoldForCompare(FieldOf(f, address + "pc"));
  key.number = FoldForCompare(FieldOf(f, address + "n"));
  return key;
}

}  // namespace

std::string FoldForCompare(const std::string& text) {
  // The country names' comparison form is the same folding.
  return countries::CountryNameKey(text);
}

std::string OrganizationKey(const Fields& o) {
  std::string postcode, number;
  // Takes the first prefix whose folded postcode or number is not empty. When none has one, the
  // last prefix's values are kept, and these fold to empty.
  for (const char* prefix : {"o_pa_", "o_ma_", "o_ba_"}) {
    const std::string p = prefix;
    postcode = FieldOf(o, p + "pc");
    number = FieldOf(o, p + "n");
    if (!FoldForCompare(postcode).empty() || !FoldForCompare(number).empty()) break;
  }
  // The separator keeps the parts apart, so name 'ab' with postcode 'c' does not equal name 'a'
  // with postcode 'bc'.
  return FoldForCompare(FieldOf(o, "o_name_1")) + '\x1f' + FoldForCompare(postcode) + '\x1f' +
         FoldForCompare(number);
}

PersonKey ContactKey(const Fields& contact) { return KeyOf(contact, "c_", "c_pd_"); }
PersonKey PrivatePersonKey(const Fields& person) { return KeyOf(person, "pp_", "pp_"); }

bool SamePerson(const PersonKey& a, const PersonKey& b) {
  if (a.lastName != b.lastName || a.postcode != b.postcode || a.number != b.number) return false;
  // First names decide only when both are present. Otherwise the initials decide: 'J.' matches
  // 'Jan', and two persons with neither an initial nor a first name also match.
  if (!a.firstName.empty() && !b.firstName.empty()) return a.firstName == b.firstName;
  return a.initial == b.initial;
}

bool PersonIndex::Contains(const PersonKey& key) const {
  auto it = keys_.find(Bucket(key));
  if (it == keys_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const PersonKey& k) { return SamePerson(k, key); });
}

}  // namespace exchange
