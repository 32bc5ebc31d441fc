/*
 * Writes vCard 4.0 text for an address entry. WriteCard fills a CardBuilder with standard
 * properties for one of three cases: a private person, an organization alone, or an organization
 * paired with one contact. It then reads the built card back through EntryFromVCard and adds an
 * X-VELORIN property for every field whose read-back differs from the stored value. Only after
 * that is the card serialized, with each line folded. Text values go through EscapeValue, and
 * parameter values are written unquoted.
 */
#include "exchange/vcard_writer.h"

#include "exchange/street_split.h"
#include "exchange/table_fields.h"
#include "exchange/vcard.h"
#include "exchange/vcard_mapping.h"

namespace exchange {
namespace {

constexpr size_t kLineOctets = 75;

// Appends `line` folded: no physical line longer than 75 octets, a fold
// never inside a UTF-8 character.
void AppendFolded(const std::string& line, std::string& out) {
  // A 200-octet line is cut at 75, then 74 octets later at 149, leaving 51. Each cut steps back
  // over continuation bytes (10xxxxxx) so that it falls before a lead byte.
  size_t start = 0;
  size_t limit = kLineOctets;
  while (line.size() - start > limit) {
    size_t cut = start + limit;
    while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    // If every octet back to `start` is a continuation byte, the cut would reach `start` and the
    // loop would stop advancing; cutting at the limit keeps it moving.
    if (cut == start) cut = start + limit;  // not UTF-8: cut where the octets say
    out.append(line, start, cut - start);
    out += "\r\n ";
    start = cut;
    limit = kLineOctets - 1;  // the leading space counts
  }
  out.append(line, start, std::string::npos);
  out += "\r\n";
}

class CardBuilder {
 public:
  // `parameters` is a comma list that becomes one TYPE parameter: "work,voice" gives two values,
  // and empty parts are kept. `start <= size` makes sure the last part is taken. The value is
  // stored as given, so callers must escape it.
  void Add(const std::string& name, const std::string& parameters, const std::string& value) {
    VCardProperty property;
    property.name = name;
    if (!parameters.empty()) {
      VCardParameter type{"TYPE", {}};
      size_t start = 0;
      while (start <= parameters.size()) {
        size_t end = parameters.find(',', start);
        if (end == std::string::npos) end = parameters.size();
        type.values.push_back(parameters.substr(start, end - start));
        start = end + 1;
      }
      property.parameters.push_back(type);
    }
    property.value = value;
    card_.properties.push_back(std::move(property));
  }
  // A property only when the value is not empty; the value is escaped.
  void AddText(const std::string& name, const std::string& parameters, const std::string& text) {
    if (!text.empty()) Add(name, parameters, EscapeValue(text));
  }
  VCard& card() { return card_; }

 private:
  VCard card_{1, 1, "4.0", {}};
};

// Each component is escaped before joining, so a ';' inside a component stays in it: {"a;b","c"}
// gives "a\;b;c".
std::string Structured(std::initializer_list<std::string> components) {
  std::string value;
  bool first = true;
  for (const std::string& c : components) {
    if (!first) value += ';';
    value += EscapeValue(c);
    first = false;
  }
  return value;
}

void AddAddress(CardBuilder& card, const Fields& fields, const std::string& prefix,
                const std::string& type, const std::string& country) {
  // Street parts come from prefix+"s", "n" and "a". The ADR components are post box, extended,
  // street, locality, region, postal code and country; the first two and region stay empty.
  const StreetParts parts{FieldOf(fields, prefix + "s"), FieldOf(fields, prefix + "n"),
                          FieldOf(fields, prefix + "a")};
  const std::string street = JoinStreet(parts);
  const std::string postcode = FieldOf(fields, prefix + "pc");
  const std::string place = FieldOf(fields, prefix + "pl");
  // The country is not part of this test, so a country alone writes no ADR.
  if (street.empty() && postcode.empty() && place.empty()) return;
  card.Add("ADR", type, Structured({"", "", street, place, "", postcode, country}));
}

void AddPhones(CardBuilder& card, const Fields& fields, const std::string& base,
               const std::string& where) {
  struct Kind {
    const char* field;
    const char* type;
  };
  // Telephone, fax and mobile fields numbered 1 and 2 give up to six TEL properties; AddText skips
  // empty ones. An empty `where` writes only the kind, otherwise "work,voice" and so on.
  for (const Kind& kind : {Kind{"tel_", "voice"}, Kind{"fax_", "fax"}, Kind{"mob_", "cell"}}) {
    for (const char* n : {"1", "2"}) {
      const std::string value = FieldOf(fields, base + kind.field + n);
      card.AddText("TEL", where.empty() ? kind.type : where + "," + kind.type, value);
    }
  }
}

void AddName(CardBuilder& card, const Fields& person, const std::string& p) {
  const std::string last = FieldOf(person, p + "ln"), first = FieldOf(person, p + "fn"),
                    middle = FieldOf(person, p + "mn");
  std::string full;
  // FN joins the non-empty first, middle and last names with single spaces.
  for (const std::string* part : {&first, &middle, &last}) {
    if (part->empty()) continue;
    if (!full.empty()) full += ' ';
    full += *part;
  }
  card.AddText("FN", "", full);
  // N is added even when every component is empty, in the order last;first;middle;prefix;suffix.
  card.Add("N", "", Structured({last, first, middle, FieldOf(person, p + "pr_t"),
                                FieldOf(person, p + "po_t")}));
}

// X-VELORIN-<FIELD> for every field that the card as built would read back
// otherwise than stored.
void AddExtensions(CardBuilder& card, const Fields& expected, const Fields& read) {
  // Both maps are sorted by name: walk them side by side.
  auto want = expected.begin();
  auto got = read.begin();
  while (want != expected.end() || got != read.end()) {
    // A name present in both maps sets `both`, and then both iterators advance, so each name is
    // compared once. For expected {a:1,c:3} and read {a:1,b:2}: a matches; b appears only in read,
    // so an extension is written with expected's value; c appears only in expected, so an
    // extension carries "3".
    const bool takeWant = got == read.end() || (want != expected.end() && want->first <= got->first);
    const std::string& name = takeWant ? want->first : got->first;
    const bool both = takeWant && got != read.end() && got->first == name;
    const std::string& wanted = takeWant ? want->second : FieldOf(expected, name);
    const std::string& readBack = both ? got->second : (takeWant ? FieldOf(read, name) : got->second);
    // Fields that IsMadeByImport names never get an extension.
    if (!IsMadeByImport(name) && wanted != readBack) {
      card.Add(ExtensionPropertyName(name), "", EscapeValue(wanted));
    }
    if (takeWant) ++want;
    if (!takeWant || both) ++got;
  }
}

// The fields as a card can give them back: no empty ones, and memo line
// breaks as LF (the import stores them as CR LF again).
Fields Comparable(const Fields& fields) {
  Fields result;
  for (const auto& [name, value] : fields) {
    // Empty fields are left out, matching a read-back that does not hold them.
    if (value.empty()) continue;
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
      // CR LF and a lone CR both become LF: "x\r\ny\rz" gives "x\ny\nz".
      text += value[i] == '\r' ? '\n' : value[i];
    }
    result[name] = text;
  }
  return result;
}

void Serialize(const VCard& card, std::string& out) {
  out += "BEGIN:VCARD\r\n";
  for (const VCardProperty& p : card.properties) {
    std::string line = p.name;
    for (const VCardParameter& parameter : p.parameters) {
      // Every parameter is written as NAME=v1,v2 with no quoting or escaping.
      line += ";" + parameter.name + "=";
      for (size_t i = 0; i < parameter.values.size(); ++i) {
        line += (i ? "," : "") + parameter.values[i];
      }
    }
    AppendFolded(line + ":" + p.value, out);
  }
  out += "END:VCARD\r\n";
}

void WriteCard(const Fields& main, const Fields* contact, bool organization, std::string& out) {
  CardBuilder card;
  card.Add("VERSION", "", "4.0");
  if (organization) {
    // The organization's o_c country is used for every address, including the contact's home
    // address.
    const std::string country = FieldOf(main, "o_c");
    if (contact == nullptr) {
      card.Add("KIND", "", "org");
      card.AddText("FN", "", FieldOf(main, "o_name_1"));
    } else {
      AddName(card, *contact, "c_");
    }
    // ORG holds the escaped name, followed by ";" and the escaped department when the contact has
    // one.
    card.Add("ORG", "", Structured({FieldOf(main, "o_name_1")}) +
                            (contact && !FieldOf(*contact, "c_dep").empty()
                                 ? ";" + EscapeValue(FieldOf(*contact, "c_dep"))
                                 : ""));
    AddAddress(card, main, "o_pa_", "work", country);
    AddAddress(card, main, "o_ma_", "postal", country);
    AddAddress(card, main, "o_ba_", "billing", country);
    if (contact != nullptr) {
      AddAddress(card, *contact, "c_pd_", "home", country);
      card.AddText("TITLE", "", FieldOf(*contact, "c_occ"));
      AddPhones(card, *contact, "c_bd_", "work");
      AddPhones(card, *contact, "c_pd_", "home");
      card.AddText("EMAIL", "work", FieldOf(*contact, "c_bd_email"));
      card.AddText("EMAIL", "home", FieldOf(*contact, "c_pd_email"));
      card.AddText("URL", "work", FieldOf(main, "o_http"));
      card.AddText("URL", "home", FieldOf(*contact, "c_pd_http"));
      card.AddText("NOTE", "", FieldOf(*contact, "c_remarks"));
    } else {
      for (const char* f : {"o_tel_1", "o_tel_2"}) card.AddText("TEL", "work,voice", FieldOf(main, f));
      for (const char* f : {"o_fax_1", "o_fax_2"}) card.AddText("TEL", "work,fax", FieldOf(main, f));
      card.AddText("EMAIL", "work", FieldOf(main, "o_email"));
      card.AddText("URL", "work", FieldOf(main, "o_http"));
      card.AddText("NOTE", "", FieldOf(main, "o_remarks"));
    }
  } else {
    AddName(card, main, "pp_");
    const std::string country = FieldOf(main, "pp_c");
    AddAddress(card, main, "pp_", "home", country);
    AddPhones(card, main, "pp_", "");
    card.AddText("EMAIL", "", FieldOf(main, "pp_email"));
    card.AddText("URL", "", FieldOf(main, "pp_http"));
    card.AddText("NOTE", "", FieldOf(main, "pp_remarks"));
  }

  // Read the card back as the import would, and carry what differs.
  MappingContext context;
  // Clearing the default means an address stored without a country reads back without one. With
  // the default, the read-back would gain a country field and cause a spurious extension.
  context.defaultCountry.clear();
  std::string rejection;
  const AddressEntry read = EntryFromVCard(card.card(), context, &rejection);
  if (organization) {
    AddExtensions(card, Comparable(main), read.fields);
    if (contact != nullptr) {
      // Each card carries one contact, so only the first read-back contact is compared.
      AddExtensions(card, Comparable(*contact),
                    read.contacts.empty() ? Fields{} : read.contacts.front());
    }
  } else {
    AddExtensions(card, Comparable(main), read.fields);
  }
  // Extensions are added after the read-back, so they never take part in the comparison.
  Serialize(card.card(), out);
}

}  // namespace

// CR LF, a lone CR and a lone LF each become the two characters "\n": "a,b\r\nc" gives "a\,b\nc".
std::string EscapeValue(const std::string& text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ',' || c == ';') {
      value += '\\';
      value += c;
    } else if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      value += "\\n";
    } else if (c == '\n') {
      value += "\\n";
    } else {
      value += c;
    }
  }
  return value;
}

void WriteVCards(const AddressEntry& entry, std::string& out) {
  const bool organization = entry.kind == EntryKind::Organization;
  // An organization with contacts gives one card per contact, each repeating the organization's
  // fields; every other entry gives one card.
  if (organization && !entry.contacts.empty()) {
    for (const Fields& contact : entry.contacts) WriteCard(entry.fields, &contact, true, out);
  } else {
    WriteCard(entry.fields, nullptr, organization, out);
  }
}

}  // namespace exchange
