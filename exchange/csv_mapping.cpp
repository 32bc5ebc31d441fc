/*
 * Turns CSV address exports into address entries and writes entries back as CSV in the program's
 * own column layout. MapHeader gives each column a table field name: from a user mapping (read and
 * written by ReadMappingFile and WriteMappingFile), else from the column already being a field
 * name, else from the known export headers of common address programs. It also notes which program
 * the headers point to and whether every column is a field name of ours. EntryFromCsvRow collects
 * a row's cells through that mapping, chooses organization or private person by o_name_1, splits
 * streets unless the file is in the own format, stores a country code and rejects rows without a
 * last name. OwnCsvHeader and OwnCsvRows use MappableFields as the column order.
 */
#include "exchange/csv_mapping.h"

#include <algorithm>

#include "data/table_schema.h"
#include "exchange/country_field.h"
#include "exchange/street_split.h"
#include "exchange/table_fields.h"
#include "exchange/text_encoding.h"

namespace exchange {
namespace {

// A pseudo field: the country of a contact's private address, which the
// contact table has not (it uses the organization's); a private person
// stores it as pp_c.
constexpr const char* kHomeCountry = "c_pd_c";

// One header-to-field pair; kHeaderSets reuses the shape with a program name as the second member.
struct KnownHeader {
  const char* header;
  const char* field;
};

// Export headers of the common address programs, compared in small letters.
constexpr KnownHeader kKnownHeaders[] = {
    // Outlook (English)
    {"title", "c_pr_t"}, {"first name", "c_fn"}, {"middle name", "c_mn"},
    {"last name", "c_ln"}, {"suffix", "c_po_t"}, {"initials", "c_init"},
    {"company", "o_name_1"}, {"department", "c_dep"}, {"job title", "c_occ"},
    {"business street", "o_pa_s"}, {"business city", "o_pa_pl"},
    {"business postal code", "o_pa_pc"}, {"business country/region", "o_c"},
    {"home street", "c_pd_s"}, {"home city", "c_pd_pl"}, {"home postal code", "c_pd_pc"},
    {"home country/region", kHomeCountry}, {"other street", "o_ba_s"},
    {"other city", "o_ba_pl"}, {"other postal code", "o_ba_pc"},
    {"business fax", "c_bd_fax_1"}, {"business phone", "c_bd_tel_1"},
    {"business phone 2", "c_bd_tel_2"}, {"company main phone", "o_tel_1"},
    {"home fax", "c_pd_fax_1"}, {"home phone", "c_pd_tel_1"}, {"home phone 2", "c_pd_tel_2"},
    {"mobile phone", "c_bd_mob_1"}, {"e-mail address", "c_bd_email"},
    {"e-mail 2 address", "c_pd_email"}, {"notes", "c_remarks"}, {"web page", "o_http"},
    // Outlook (Dutch)
    {"titel", "c_pr_t"}, {"voornaam", "c_fn"}, {"middelste naam", "c_mn"},
    {"achternaam", "c_ln"}, {"achtervoegsel", "c_po_t"}, {"initialen", "c_init"},
    {"bedrijf", "o_name_1"}, {"afdeling", "c_dep"}, {"functie", "c_occ"},
    {"werkadres, straat", "o_pa_s"}, {"werkadres, plaats", "o_pa_pl"},
    {"werkadres, postcode", "o_pa_pc"}, {"werkadres, land/regio", "o_c"},
    {"huisadres, straat", "c_pd_s"}, {"huisadres, plaats", "c_pd_pl"},
    {"huisadres, postcode", "c_pd_pc"}, {"huisadres, land/regio", kHomeCountry},
    {"ander adres, straat", "o_ba_s"}, {"ander adres, plaats", "o_ba_pl"},
    {"ander adres, postcode", "o_ba_pc"}, {"fax op werk", "c_bd_fax_1"},
    {"telefoon op werk", "c_bd_tel_1"}, {"telefoon op werk 2", "c_bd_tel_2"},
    {"hoofdtelefoon bedrijf", "o_tel_1"}, {"fax thuis", "c_pd_fax_1"},
    {"telefoon thuis", "c_pd_tel_1"}, {"telefoon thuis 2", "c_pd_tel_2"},
    {"mobiele telefoon", "c_bd_mob_1"}, {"e-mailadres", "c_bd_email"},
    {"e-mailadres 2", "c_pd_email"}, {"notities", "c_remarks"}, {"webpagina", "o_http"},
    // Google Contacts
    {"given name", "c_fn"}, {"additional name", "c_mn"}, {"family name", "c_ln"},
    {"name prefix", "c_pr_t"}, {"name suffix", "c_po_t"},
    {"organization 1 - name", "o_name_1"}, {"organization 1 - department", "c_dep"},
    {"organization 1 - title", "c_occ"}, {"address 1 - street", "o_pa_s"},
    {"address 1 - city", "o_pa_pl"}, {"address 1 - postal code", "o_pa_pc"},
    {"address 1 - country", "o_c"}, {"address 2 - street", "o_ma_s"},
    {"address 2 - city", "o_ma_pl"}, {"address 2 - postal code", "o_ma_pc"},
    {"phone 1 - value", "c_bd_tel_1"}, {"phone 2 - value", "c_bd_tel_2"},
    {"e-mail 1 - value", "c_bd_email"}, {"e-mail 2 - value", "c_pd_email"},
    {"website 1 - value", "o_http"},
    // Thunderbird
    {"primary email", "c_bd_email"}, {"secondary email", "c_pd_email"},
    {"work phone", "c_bd_tel_1"}, {"fax number", "c_bd_fax_1"},
    {"mobile number", "c_bd_mob_1"}, {"home address", "c_pd_s"}, {"home zipcode", "c_pd_pc"},
    {"home country", kHomeCountry}, {"work address", "o_pa_s"}, {"work city", "o_pa_pl"},
    {"work zipcode", "o_pa_pc"}, {"work country", "o_c"}, {"organization", "o_name_1"},
    {"web page 1", "o_http"}, {"web page 2", "c_pd_http"},
};

// A header that only one program writes names the program.
constexpr KnownHeader kHeaderSets[] = {
    {"business street", "Outlook"},
    {"werkadres, straat", "Outlook (Dutch)"},
    {"organization 1 - name", "Google Contacts"},
    {"primary email", "Thunderbird"},
};

// Headers and mapping keys are compared trimmed and in small letters, so "First Name " and "first
// name" meet.
std::string Key(std::string_view header) { return Lower(Trimmed(header)); }

// The pseudo field counts as mappable although no table has it.
bool IsMappable(const std::string& field) {
  const std::vector<std::string>& fields = MappableFields();
  return field == kHomeCountry || std::find(fields.begin(), fields.end(), field) != fields.end();
}

// A private person's fields from a row without an organization: the
// contact columns renamed, the private ones first.
void ToPrivatePerson(Fields& row, std::vector<std::string>& notes) {
  // Contact fields that have a private-person counterpart; the pseudo home country becomes pp_c
  // here.
  static const std::pair<const char*, const char*> kRenames[] = {
      {"c_ln", "pp_ln"}, {"c_mn", "pp_mn"}, {"c_init", "pp_init"}, {"c_fn", "pp_fn"},
      {"c_pr_t", "pp_pr_t"}, {"c_po_t", "pp_po_t"}, {"c_greet", "pp_greet"},
      {"c_pd_s", "pp_s"}, {"c_pd_n", "pp_n"}, {"c_pd_a", "pp_a"}, {"c_pd_pc", "pp_pc"},
      {"c_pd_pl", "pp_pl"}, {kHomeCountry, "pp_c"}, {"c_pd_tel_1", "pp_tel_1"},
      {"c_pd_tel_2", "pp_tel_2"}, {"c_pd_fax_1", "pp_fax_1"}, {"c_pd_fax_2", "pp_fax_2"},
      {"c_pd_mob_1", "pp_mob_1"}, {"c_pd_mob_2", "pp_mob_2"}, {"c_pd_email", "pp_email"},
      {"c_pd_http", "pp_http"}, {"c_remarks", "pp_remarks"},
  };
  // Then the business columns, where the private field is still empty.
  static const std::pair<const char*, const char*> kFallbacks[] = {
      {"c_bd_tel_1", "pp_tel_1"}, {"c_bd_tel_1", "pp_tel_2"}, {"c_bd_tel_2", "pp_tel_2"},
      {"c_bd_fax_1", "pp_fax_1"}, {"c_bd_fax_2", "pp_fax_2"}, {"c_bd_mob_1", "pp_mob_1"},
      {"c_bd_mob_2", "pp_mob_2"}, {"c_bd_email", "pp_email"}, {"o_http", "pp_http"},
      {"o_c", "pp_c"},
  };
  Fields person;
  for (const auto& [from, to] : kRenames) {
    // Each value is moved and its source erased, so the notes loop at the end sees only what no
    // rule took.
    if (row.count(from)) person[to] = row[from], row.erase(from);
  }
  // A pp_ column the file named directly overwrites a renamed value: with c_ln "Smit" and pp_ln
  // "Jansen" the person keeps "Jansen". These stay in the row and are skipped by the notes loop.
  for (const auto& [name, value] : row) {
    if (name.rfind("pp_", 0) == 0) person[name] = value;
  }
  // Fallbacks fill only empty slots. c_bd_tel_1 is listed twice: it fills pp_tel_1 when that is
  // empty and is erased, and reaches pp_tel_2 only when pp_tel_1 was already set.
  for (const auto& [from, to] : kFallbacks) {
    if (row.count(from) && !person.count(to)) person[to] = row[from], row.erase(from);
  }
  // The business address stands in only when no private street, postcode or place came through.
  const bool hasAddress = person.count("pp_s") || person.count("pp_pc") || person.count("pp_pl");
  if (!hasAddress) {
    for (const char* part : {"s", "n", "a", "pc", "pl"}) {
      const std::string from = std::string("o_pa_") + part;
      if (row.count(from)) person[std::string("pp_") + part] = row[from], row.erase(from);
    }
  }
  // Every column left that is not pp_ was not stored, and gets a note with its value and field
  // name.
  for (const auto& [name, value] : row) {
    if (name.rfind("pp_", 0) != 0) notes.push_back("\"" + value + "\" (" + name + ") not stored");
  }
  row = std::move(person);
}

// Each prefix's street is split only where the file gave a street and no number, so an explicit
// number column is never overwritten; number and addition are set only when the split finds them.
void SplitStreets(Fields& fields, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes) {
    const std::string p = prefix;
    if (!fields.count(p + "s") || fields.count(p + "n")) continue;
    const StreetParts parts = SplitStreet(fields[p + "s"]);
    fields[p + "s"] = parts.street;
    SetField(fields, p + "n", parts.number);
    SetField(fields, p + "a", parts.addition);
  }
}

}  // namespace

// Built once, in the order organizations, contacts, private persons, leaving out the fields the
// import makes itself; this order is also the own CSV column order.
const std::vector<std::string>& MappableFields() {
  static const std::vector<std::string> fields = [] {
    std::vector<std::string> all;
    for (data::Table t : {data::Table::Organizations, data::Table::Contacts,
                          data::Table::PrivatePersons}) {
      for (const std::string& name : FieldNamesOf(t)) {
        if (!IsMadeByImport(name)) all.push_back(name);
      }
    }
    return all;
  }();
  return fields;
}

bool ReadMappingFile(std::string_view text, std::map<std::string, std::string>& mapping,
                     std::string* error) {
  // The text is converted to UTF-8 after its byte order mark is removed, and then split on '\n'
  // alone.
  const std::string utf8 = AnyToUtf8(WithoutBom(text));
  int number = 0;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    const std::string line = Trimmed(std::string_view(utf8).substr(start, end - start));
    start = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // The last '=' splits the line, so a column name may itself contain '=': "a=b=c_fn" maps
    // column "a=b" to c_fn.
    const size_t equals = line.rfind('=');
    const std::string field = equals == std::string::npos ? "" : Lower(Trimmed(line.substr(equals + 1)));
    // A line without '=', with an empty column, or naming a field that is not mappable stops the
    // read with its 1-based line number; lines before it are already in `mapping`.
    if (equals == std::string::npos || Trimmed(line.substr(0, equals)).empty() || !IsMappable(field)) {
      *error = "line " + std::to_string(number) + " of the mapping file is not \"column=field\" "
               "with one of our field names: " + line;
      return false;
    }
    // A later line for the same column replaces an earlier one.
    mapping[Key(line.substr(0, equals))] = field;
  }
  return true;
}

std::string WriteMappingFile(const std::map<std::string, std::string>& mapping) {
  // The heading line starts with '#', so ReadMappingFile skips it; the columns come out sorted, as
  // std::map keeps them.
  std::string text = "# column=field, one line per column\n";
  for (const auto& [column, field] : mapping) text += column + "=" + field + "\n";
  return text;
}

ColumnMapping MapHeader(const std::vector<std::string>& header,
                        const std::map<std::string, std::string>& mapping) {
  ColumnMapping result;
  std::map<std::string, std::string> lowered;
  // The mapping's columns are keyed as the header is, so a hand-written mapping need not match
  // case or surrounding blanks.
  for (const auto& [column, field] : mapping) lowered[Key(column)] = field;
  int ownNames = 0;
  for (const std::string& column : header) {
    const std::string key = Key(column);
    std::string field;
    if (auto it = lowered.find(key); it != lowered.end()) {
      field = it->second;
    } else if (IsMappable(key) && key != kHomeCountry) {
      field = key;
      ++ownNames;
    } else {
      // The whole list is scanned, so if two entries had the same header the later one would win.
      for (const KnownHeader& known : kKnownHeaders) {
        if (key == known.header) field = known.field;
      }
    }
    // The program is detected from any column, however that column mapped; when headers of several
    // programs appear, the last such column decides.
    for (const KnownHeader& set : kHeaderSets) {
      if (key == set.header) result.headerSet = set.field;
    }
    // A blank header is neither mapped nor reported; `fields` keeps one entry per column, empty
    // when unmapped, so its indices line up with the row's cells.
    if (field.empty() && !key.empty()) result.unknown.push_back(column);
    result.fields.push_back(field);
  }
  // Own format needs every column to be one of our field names: 3 of 3 columns gives true, 2 of 3
  // false, and an empty header false.
  result.ownFormat = ownNames > 0 && ownNames == static_cast<int>(header.size());
  return result;
}

AddressEntry EntryFromCsvRow(const CsvRow& row, const ColumnMapping& mapping,
                             const MappingContext& context, std::string* rejection) {
  // Cleared first, so an empty rejection after the call means the entry was accepted.
  rejection->clear();
  AddressEntry entry;
  entry.place = "line " + std::to_string(row.line);
  Fields values;
  // Cells past the header, and header columns past a short row, are ignored.
  for (size_t i = 0; i < row.cells.size() && i < mapping.fields.size(); ++i) {
    const std::string& field = mapping.fields[i];
    // Own-format cells are kept as written; cells of foreign exports are trimmed.
    const std::string value = mapping.ownFormat ? row.cells[i] : Trimmed(row.cells[i]);
    if (field.empty() || value.empty()) continue;
    // Columns mapped to the same field are joined: remarks with a line break, others with a space,
    // as when both "home street" and "home address" give c_pd_s.
    if (values.count(field)) values[field] += (field.find("remarks") != std::string::npos ? "\n" : " ") + value;
    else values[field] = value;
  }
  // A company name alone makes an organization; every other row is taken as a private person.
  const bool isOrganization = !FieldOf(values, "o_name_1").empty();
  if (isOrganization) {
    entry.kind = EntryKind::Organization;
    Fields contact;
    std::string homeCountry;
    // The home country is kept aside, as contacts have no country field; columns with any other
    // prefix, pp_ included, are noted as not stored.
    for (auto& [name, value] : values) {
      if (name == kHomeCountry) homeCountry = value;
      else if (name.rfind("c_", 0) == 0) contact[name] = value;
      else if (name.rfind("o_", 0) == 0) entry.fields[name] = value;
      else entry.notes.push_back("\"" + value + "\" (" + name + ") not stored");
    }
    // Own-format files carry number and addition in their own columns, so only foreign exports are
    // split.
    if (!mapping.ownFormat) {
      SplitStreets(entry.fields, {"o_pa_", "o_ma_", "o_ba_"});
      SplitStreets(contact, {"c_pd_"});
    }
    std::string countryText = FieldOf(entry.fields, "o_c");
    // Without a business country, the contact's home country stands in for the organization's.
    if (countryText.empty()) countryText = homeCountry;
    // o_c is always set: the default country when the text is empty or unknown.
    entry.fields["o_c"] = CountryCodeFor(countryText, context.defaultCountry, entry.notes);
    if (!contact.empty()) {
      // An organization without contact columns is accepted; a contact with fields but no last
      // name rejects the whole row, and the partly filled entry still comes back.
      if (FieldOf(contact, "c_ln").empty()) {
        *rejection = "the last name of the contact person is empty";
        return entry;
      }
      entry.contacts.push_back(std::move(contact));
    }
    return entry;
  }
  // A row whose non-empty cells all mapped to nothing ends here.
  if (values.empty()) {
    *rejection = "the row names no person and no organization";
    return entry;
  }
  entry.kind = EntryKind::PrivatePerson;
  ToPrivatePerson(values, entry.notes);
  if (FieldOf(values, "pp_ln").empty()) {
    *rejection = "the last name is empty";
    return entry;
  }
  // Splitting comes after the renames, so the street now sits under pp_s.
  if (!mapping.ownFormat) SplitStreets(values, {"pp_"});
  // pp_c is always set, the default country included.
  values["pp_c"] = CountryCodeFor(FieldOf(values, "pp_c"), context.defaultCountry, entry.notes);
  entry.fields = std::move(values);
  return entry;
}

std::vector<std::string> OwnCsvHeader() { return MappableFields(); }

std::vector<std::vector<std::string>> OwnCsvRows(const AddressEntry& entry) {
  const std::vector<std::string>& header = MappableFields();
  // Cells follow MappableFields, so each row matches OwnCsvHeader and MapHeader takes every column
  // of that header as its own name.
  auto row = [&](const Fields& a, const Fields* b) {
    std::vector<std::string> cells;
    for (const std::string& field : header) {
      std::string value = FieldOf(a, field);
      if (value.empty() && b) value = FieldOf(*b, field);
      cells.push_back(value);
    }
    return cells;
  };
  std::vector<std::vector<std::string>> rows;
  // Each contact of an organization gives one row, the organization's values first and the
  // contact's where the organization has none; an organization without contacts, or a private
  // person, gives a single row.
  if (entry.kind == EntryKind::Organization && !entry.contacts.empty()) {
    for (const Fields& contact : entry.contacts) rows.push_back(row(entry.fields, &contact));
  } else {
    rows.push_back(row(entry.fields, nullptr));
  }
  return rows;
}

}  // namespace exchange
