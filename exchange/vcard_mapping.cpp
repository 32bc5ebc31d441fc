/*
 * Turns one read vCard into an address entry: an organization with at most one contact person
 * built from the card's name, or a private person. CardMapper::Map passes over the card's
 * properties several times: first for names and kind, then for addresses, then for telephone,
 * e-mail, website, notes and titles, and last for X-VELORIN- extension properties, which are
 * written into fields as they stand. A value with no field to go into is kept as a text in the
 * entry's notes, not dropped. ExtensionPropertyName gives the property name a field is written
 * under.
 */
#include "exchange/vcard_mapping.h"

#include <algorithm>
#include <map>
#include <vector>

#include "exchange/country_field.h"
#include "exchange/street_split.h"
#include "exchange/text_encoding.h"
#include "exchange/vcard_reader.h"

namespace exchange {
namespace {

constexpr const char* kExtensionPrefix = "X-VELORIN-";

bool Has(const std::vector<std::string>& types, const char* type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Labels of property groups ("item1.X-ABLabel:_$!<Work>!$_") as the types of
// the group's other properties.
std::map<std::string, std::vector<std::string>> GroupLabels(const VCard& card) {
  std::map<std::string, std::vector<std::string>> labels;
  for (const VCardProperty& p : card.properties) {
    if (p.group.empty() || p.name != "X-ABLABEL") continue;
    std::string word;
    // Keeps only the ASCII letters of the lowercased label: "_$!<Mobile>!$_" gives "mobile", a
    // custom "Home 2" gives "home", and a label with no such letters adds nothing.
    for (char c : Lower(Unescape(p.value))) {
      if (c >= 'a' && c <= 'z') word += c;
    }
    // TEL types say cell, so a Mobile label becomes that word.
    if (word == "mobile") word = "cell";
    if (!word.empty()) labels[p.group].push_back(word);
  }
  return labels;
}

// Each part is trimmed and blank parts are skipped, so no doubled separators appear: {" a ", "",
// "b"} with ", " gives "a, b".
std::string JoinNonEmpty(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& part : parts) {
    const std::string t = Trimmed(part);
    if (t.empty()) continue;
    if (!text.empty()) text += separator;
    text += t;
  }
  return text;
}

struct PersonName {
  std::string last, first, middle, before, after;
  // Only last, first and middle decide emptiness; a prefix or suffix alone counts as no person.
  bool Empty() const { return last.empty() && first.empty() && middle.empty(); }
};

// A name from FN alone: the first word is the first name, the words in small
// letters after it the name prefix ("van der"), the rest the last name.
PersonName NameFromFullName(const std::string& full) {
  std::vector<std::string> words;
  std::string word;
  // Splits at spaces only; the appended space flushes the last word.
  for (char c : full + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  PersonName name;
  if (words.empty()) return name;
  // A single word becomes the last name, since Map rejects a person without one.
  if (words.size() == 1) {
    name.last = words[0];
    return name;
  }
  name.first = words[0];
  // The loop stops one short of the end so a word is always left for the last name: "Jan van der
  // Berg" gives first "Jan", middle "van der", last "Berg", and "Jan de" gives last "de".
  size_t i = 1;
  std::vector<std::string> middle;
  while (i + 1 < words.size() && words[i][0] >= 'a' && words[i][0] <= 'z') middle.push_back(words[i++]);
  name.middle = JoinNonEmpty(middle, " ");
  name.last = JoinNonEmpty(std::vector<std::string>(words.begin() + i, words.end()), " ");
  return name;
}

struct Address {
  std::vector<std::string> lines;
  std::string postcode, place, country, region;
  std::vector<std::string> types;
};

class CardMapper {
 public:
  // Used once per card: Map fills entry_ and returns it by value; the card and context are held by
  // reference.
  CardMapper(const VCard& card, const MappingContext& context) : card_(card), context_(context) {
    labels_ = GroupLabels(card);
    // Every version but 2.1, including a card without VERSION, is read with the rule that splits
    // the street component into a comma list.
    version4or3_ = card.version != "2.1";
  }

  AddressEntry Map(std::string* rejection);

 private:
  // Properties of a labelled group get the label words as further types, so "item1.TEL" labelled
  // Work is treated like TYPE=work.
  std::vector<std::string> TypesOf(const VCardProperty& p) const {
    std::vector<std::string> types = p.Types();
    auto it = labels_.find(p.group);
    if (!p.group.empty() && it != labels_.end()) {
      types.insert(types.end(), it->second.begin(), it->second.end());
    }
    return types;
  }
  Address AddressOf(const VCardProperty& p) const;
  void PutAddress(Fields& fields, const std::string& prefix, const Address& address);
  // Puts `value` into the first empty one of `names`; a note when all are full.
  void PutInFirstFree(Fields& fields, std::initializer_list<const char*> names,
                      const std::string& value, const char* what);
  std::string Note(const std::string& what, const std::string& value) {
    return what + std::string(" \"") + value + "\" not stored (no free field)";
  }

  const VCard& card_;
  const MappingContext& context_;
  std::map<std::string, std::vector<std::string>> labels_;
  bool version4or3_ = true;
  AddressEntry entry_;
};

Address CardMapper::AddressOf(const VCardProperty& p) const {
  std::vector<std::string> raw = SplitRaw(p.value, ';');
  // The components are post box, extended address, street, place, region, postcode and country.
  // Padding to seven leaves missing ones empty instead of indexing past the end.
  raw.resize(std::max<size_t>(raw.size(), 7));
  Address address;
  std::vector<std::string> streetLines;
  if (version4or3_) {
    for (const std::string& item : SplitList(raw[2])) streetLines.push_back(item);
  } else {
    streetLines.push_back(Unescape(raw[2]));
  }
  for (const std::string& item : streetLines) {
    size_t start = 0;
    // Splits each item at line breaks. The <= lets an empty item, or one ending in a break, stop
    // after one empty piece, which is dropped.
    while (start <= item.size()) {
      size_t end = item.find('\n', start);
      if (end == std::string::npos) end = item.size();
      const std::string line = Trimmed(item.substr(start, end - start));
      if (!line.empty()) address.lines.push_back(line);
      start = end + 1;
    }
  }
  const std::string pobox = Trimmed(Unescape(raw[0]));
  if (!pobox.empty()) {
    const bool digitsOnly = std::all_of(pobox.begin(), pobox.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
    // A bare number gets "Postbus" and goes first, so it becomes the stored line: "123" splits
    // into street "Postbus", number "123". Any real street line then moves to the notes.
    address.lines.insert(address.lines.begin(), digitsOnly ? "Postbus " + pobox : pobox);
  }
  const std::string extended = Trimmed(Unescape(raw[1]));
  // The extended address is stored only when it is the sole line; otherwise it ends up in the
  // notes.
  if (!extended.empty()) address.lines.push_back(extended);
  address.place = Trimmed(Unescape(raw[3]));
  address.region = Trimmed(Unescape(raw[4]));
  address.postcode = Trimmed(Unescape(raw[5]));
  address.country = Trimmed(Unescape(raw[6]));
  address.types = TypesOf(p);
  return address;
}

void CardMapper::PutAddress(Fields& fields, const std::string& prefix, const Address& address) {
  // Only the first line has fields (prefix plus s, n, a); further lines and any region become
  // notes.
  if (!address.lines.empty()) {
    const StreetParts parts = SplitStreet(address.lines[0]);
    SetField(fields, prefix + "s", parts.street);
    SetField(fields, prefix + "n", parts.number);
    SetField(fields, prefix + "a", parts.addition);
    for (size_t i = 1; i < address.lines.size(); ++i) {
      entry_.notes.push_back("street line \"" + address.lines[i] + "\" not stored");
    }
  }
  SetField(fields, prefix + "pc", address.postcode);
  SetField(fields, prefix + "pl", address.place);
  if (!address.region.empty()) {
    entry_.notes.push_back("region \"" + address.region + "\" not stored");
  }
}

void CardMapper::PutInFirstFree(Fields& fields, std::initializer_list<const char*> names,
                                const std::string& value, const char* what) {
  // An empty value is neither stored nor noted. A name counts as free while fields has no entry
  // for it, so three fax numbers fill o_fax_1 and o_fax_2, and the third becomes a note.
  if (value.empty()) return;
  for (const char* name : names) {
    if (fields.count(name) == 0) {
      fields[name] = value;
      return;
    }
  }
  entry_.notes.push_back(Note(what, value));
}

AddressEntry CardMapper::Map(std::string* rejection) {
  // Set before any rejection, so even a rejected entry names its card.
  entry_.place = "card " + std::to_string(card_.number);
  std::string organization, units, fullName, kind;
  PersonName name;
  bool haveN = false;
  for (const VCardProperty& p : card_.properties) {
    // The first ORG, the first FN and the first N that names someone win; KIND takes the last one
    // given.
    if (p.name == "ORG" && organization.empty()) {
      const std::vector<std::string> parts = SplitComponents(p.value);
      // "Firm;Sales;EU" gives organization "Firm" and units "Sales, EU".
      organization = Trimmed(parts[0]);
      units = JoinNonEmpty(std::vector<std::string>(parts.begin() + 1, parts.end()), ", ");
    } else if (p.name == "FN" && fullName.empty()) {
      fullName = Trimmed(Unescape(p.value));
    } else if (p.name == "KIND") {
      kind = Lower(Trimmed(p.value));
    } else if (p.name == "N" && !haveN) {
      std::vector<std::string> parts = SplitRaw(p.value, ';');
      parts.resize(std::max<size_t>(parts.size(), 5));
      // A component may be a comma list, such as several given names; its items are joined by
      // spaces.
      auto component = [&](size_t i) { return JoinNonEmpty(SplitList(parts[i]), " "); };
      name = {component(0), component(1), component(2), component(3), component(4)};
      haveN = !name.Empty();
    }
  }
  // Without N, FN is read as a person's name unless it merely repeats the organization; prefix and
  // suffix then stay empty.
  if (!haveN && !fullName.empty() && fullName != organization) {
    const PersonName fromFull = NameFromFullName(fullName);
    name.last = fromFull.last, name.first = fromFull.first, name.middle = fromFull.middle;
  }
  // KIND org without ORG makes FN the organization name, and such a card never yields a person,
  // even with N.
  const bool isOrganization = !organization.empty() || kind == "org" || kind == "organization";
  if (isOrganization && organization.empty()) organization = fullName;
  const bool hasPerson = !name.Empty() && kind != "org" && kind != "organization";
  if (!isOrganization && !hasPerson) {
    *rejection = "the card names no person and no organization";
    return entry_;
  }
  if (hasPerson && name.last.empty()) {
    *rejection = "the last name is empty";
    return entry_;
  }

  entry_.kind = isOrganization ? EntryKind::Organization : EntryKind::PrivatePerson;
  Fields& main = entry_.fields;
  Fields contact;
  // An organization's person fields go into a separate contact with prefix c_; a private person's
  // go into the entry itself with pp_.
  Fields& person = isOrganization ? contact : main;
  const std::string p = isOrganization ? "c_" : "pp_";
  if (isOrganization) SetField(main, "o_name_1", organization);
  if (hasPerson) {
    SetField(person, p + "ln", name.last);
    SetField(person, p + "fn", name.first);
    SetField(person, p + "mn", name.middle);
    SetField(person, p + "pr_t", name.before);
    SetField(person, p + "po_t", name.after);
  }
  // Units only have a field on a contact, so an organization without a person or a private person
  // keeps them as a note.
  if (hasPerson && isOrganization) SetField(contact, "c_dep", units);
  else if (!units.empty()) entry_.notes.push_back("department \"" + units + "\" not stored");

  // Addresses and the country of the record (of the first address naming one).
  std::vector<Address> addresses;
  for (const VCardProperty& prop : card_.properties) {
    if (prop.name == "ADR") addresses.push_back(AddressOf(prop));
  }
  std::string countryText;
  // The record's country comes from the first address that names one; without any, CountryCodeFor
  // gets empty text and the default country.
  for (const Address& a : addresses) {
    if (!a.country.empty()) {
      countryText = a.country;
      break;
    }
  }
  const std::string country = CountryCodeFor(countryText, context_.defaultCountry, entry_.notes);
  SetField(main, isOrganization ? "o_c" : "pp_c", country);
  // A further address with another country text adds a note only when its code differs from the
  // record's. The address itself is still stored.
  for (const Address& a : addresses) {
    if (!a.country.empty() && a.country != countryText &&
        CountryCodeFor(a.country, country, entry_.notes) != country) {
      entry_.notes.push_back("country \"" + a.country + "\" of a further address not stored");
    }
  }
  if (isOrganization) {
    // Slots in the order they are filled when the address's own is taken.
    const char* slots[] = {"o_pa_", "o_ma_", "o_ba_"};
    bool taken[3] = {false, false, false};
    // Without a contact there is no private address to fill, so a home address competes for the
    // organization's slots like any other.
    bool privateTaken = !hasPerson;
    for (const Address& a : addresses) {
      if (Has(a.types, "home") && !privateTaken) {
        PutAddress(contact, "c_pd_", a);
        privateTaken = true;
        continue;
      }
      // Slot 0 is the default, postal wants 1, and billing or other wants 2, which wins over
      // postal. A taken slot falls back to the first free one: work, work, postal go to slots 0, 1
      // and 2, and a fourth address becomes a note.
      int wanted = 0;
      if (Has(a.types, "postal")) wanted = 1;
      if (Has(a.types, "billing") || Has(a.types, "other") || Has(a.types, "x-billing")) wanted = 2;
      int slot = taken[wanted] ? -1 : wanted;
      for (int i = 0; i < 3 && slot < 0; ++i) {
        if (!taken[i]) slot = i;
      }
      if (slot < 0) {
        entry_.notes.push_back("address \"" + (a.lines.empty() ? a.place : a.lines[0]) +
                               "\" not stored (no free address)");
        continue;
      }
      taken[slot] = true;
      PutAddress(main, slots[slot], a);
    }
  } else {
    // A person has one address: the preferred or home one, else the first.
    const Address* chosen = nullptr;
    // The first address typed pref or home wins, in card order; otherwise the first address.
    for (const Address& a : addresses) {
      if (Has(a.types, "pref") || Has(a.types, "home")) {
        chosen = &a;
        break;
      }
    }
    if (chosen == nullptr && !addresses.empty()) chosen = &addresses[0];
    for (const Address& a : addresses) {
      if (&a == chosen) PutAddress(main, "pp_", a);
      else entry_.notes.push_back("address \"" + (a.lines.empty() ? a.place : a.lines[0]) +
                                  "\" not stored (no free address)");
    }
  }

  // Telephone numbers, e-mail, website, remarks, occupation.
  const bool forContact = isOrganization && hasPerson;
  std::vector<std::string> remarks, occupation;
  // The branches below use forContact: with it, person details go to the contact; for a private
  // person, to the pp_ fields; otherwise to the organization's own fields.
  for (const VCardProperty& prop : card_.properties) {
    const std::vector<std::string> types = TypesOf(prop);
    const bool home = Has(types, "home");
    std::string value = Trimmed(Unescape(prop.value));
    if (prop.name == "TEL") {
      // A 4.0 TEL may be a tel: URI; only the number after it is stored.
      if (value.rfind("tel:", 0) == 0) value.erase(0, 4);
      const bool fax = Has(types, "fax");
      const bool cell = Has(types, "cell") || Has(types, "iphone");
      // An organization without a contact has no mobile fields, so mobile numbers join the
      // telephone numbers.
      if (!forContact && isOrganization) {
        if (fax) PutInFirstFree(main, {"o_fax_1", "o_fax_2"}, value, "fax");
        else PutInFirstFree(main, {"o_tel_1", "o_tel_2"}, value, "telephone");
        continue;
      }
      // A work mobile on a card with ORG and N lands in c_bd_mob_1, then c_bd_mob_2. A number
      // typed both fax and cell counts as fax.
      const std::string base = forContact ? (home ? "c_pd_" : "c_bd_") : "pp_";
      const std::string kindName = fax ? "fax_" : cell ? "mob_" : "tel_";
      const std::string first = base + kindName + "1", second = base + kindName + "2";
      PutInFirstFree(person, {first.c_str(), second.c_str()}, value,
                     fax ? "fax" : cell ? "mobile" : "telephone");
    } else if (prop.name == "EMAIL") {
      // One e-mail field per side, so a second work e-mail becomes a note.
      if (forContact) PutInFirstFree(contact, {home ? "c_pd_email" : "c_bd_email"}, value, "e-mail");
      else PutInFirstFree(main, {isOrganization ? "o_email" : "pp_email"}, value, "e-mail");
    } else if (prop.name == "URL") {
      // Only a home URL goes to the contact; any other URL is the organization's website, even
      // when there is a contact.
      if (forContact && home) PutInFirstFree(contact, {"c_pd_http"}, value, "website");
      else PutInFirstFree(main, {isOrganization ? "o_http" : "pp_http"}, value, "website");
    } else if (prop.name == "NOTE") {
      if (!value.empty()) remarks.push_back(value);
    } else if (prop.name == "TITLE" || prop.name == "ROLE") {
      // A TITLE equal to a ROLE, or repeated, is stored once.
      if (!value.empty() &&
          std::find(occupation.begin(), occupation.end(), value) == occupation.end()) {
        occupation.push_back(value);
      }
    }
  }
  const std::string remarksText = JoinNonEmpty(remarks, "\n");
  if (!remarksText.empty()) {
    SetField(forContact ? contact : main,
             forContact ? "c_remarks" : isOrganization ? "o_remarks" : "pp_remarks", remarksText);
  }
  const std::string occupationText = JoinNonEmpty(occupation, ", ");
  // Occupation has a field only on a contact.
  if (forContact) SetField(contact, "c_occ", occupationText);
  else if (!occupationText.empty())
    entry_.notes.push_back("occupation \"" + occupationText + "\" not stored");

  // Fields written as they are (our own export's extensions).
  for (const VCardProperty& prop : card_.properties) {
    // X-VELORIN-O-NAME-2 becomes field o_name_2 and is written directly, over any value the
    // properties above gave it. A field whose prefix does not fit the record kind is ignored
    // without a note.
    if (prop.name.rfind(kExtensionPrefix, 0) != 0) continue;
    std::string field = Lower(prop.name.substr(std::string(kExtensionPrefix).size()));
    std::replace(field.begin(), field.end(), '-', '_');
    const std::string value = Unescape(prop.value);
    if (field.rfind("o_", 0) == 0 && isOrganization) main[field] = value;
    else if (field.rfind("c_", 0) == 0 && forContact) contact[field] = value;
    else if (field.rfind("pp_", 0) == 0 && !isOrganization) main[field] = value;
  }
  // Only an organization with a person gets a contact.
  if (forContact) entry_.contacts.push_back(std::move(contact));
  return entry_;
}

}  // namespace

AddressEntry EntryFromVCard(const VCard& card, const MappingContext& context,
                            std::string* rejection) {
  // An empty text means accepted; after a rejection the returned entry is only partly filled.
  rejection->clear();
  CardMapper mapper(card, context);
  return mapper.Map(rejection);
}

std::string ExtensionPropertyName(const std::string& field) {
  std::string name = kExtensionPrefix;
  for (char c : field) {
    // Reverse of the reading in Map: "o_name_1" gives "X-VELORIN-O-NAME-1", which Map lowercases
    // and turns back into "o_name_1". Only ASCII small letters are raised.
    name += c == '_' ? '-' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

}  // namespace exchange
