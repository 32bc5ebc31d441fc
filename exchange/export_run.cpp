/*
 * Reads the records of one book, or of every book, from the organization, contact and
 * private-person tables into address entries. It also writes entries as vCard, or as CSV in our
 * own format. BookReader walks each table in its INDEX01 order, starting from the book's id and
 * stopping at the first record of another book. Organizations are collected first, then each one's
 * contacts are attached, and the private persons follow. `progress` is called after each entry is
 * handed over and may stop the walk.
 */
#include "exchange/export_run.h"

#include "data/data_module.h"
#include "data/table_schema.h"
#include "engine/component/tz_dbf.h"
#include "engine/component/tz_read_batch.h"
#include "engine/component/tz_text.h"
#include "exchange/csv_mapping.h"
#include "exchange/csv_writer.h"
#include "exchange/table_fields.h"
#include "exchange/vcard_writer.h"

namespace exchange {
namespace {

using data::Table;

// Values are right-trimmed and empty ones left out. c_standard keeps only 'T', so a false flag is
// absent rather than present with another value.
Fields ReadFields(TTzDbf& table, const std::vector<std::string>& names) {
  Fields fields;
  for (const std::string& name : names) {
    std::string value(tz::TrimRight(table.GetFieldStr(name)));
    if (name == "c_standard" && value != "T") value.clear();
    if (!value.empty()) fields[name] = std::move(value);
  }
  return fields;
}

std::string Trim(const std::string& text) { return std::string(tz::TrimRight(text)); }

class BookReader {
 public:
  explicit BookReader(data::TfrmDM& dm) : dm_(dm) {}

  // Appends the records of one book; false when `progress` stopped it.
  bool Read(const std::string& bookId, std::vector<AddressEntry>& entries,
            const std::function<bool(int)>& progress) {
    // The id read from each record is compared right-trimmed against this trimmed copy. Find still
    // uses bookId as given.
    const std::string book = Trim(bookId);
    // Each walk holds its table's read bracket for a batch of steps, not
    // once per step.
    TTzDbf& organizations = dm_.TzDbf2;
    organizations.SetOrderToTag("INDEX01");
    std::vector<AddressEntry> found;
    TTzReadBatch organizationsBatch(organizations);
    // Find positions on the book's first record in INDEX01 order. The loop ends at the first
    // record whose book id differs, so it relies on the index keeping a book's records together.
    if (organizations.Find(bookId)) {
      for (; !organizations.Eof(); organizations.Next()) {
        organizationsBatch.Breathe();
        if (Trim(organizations.GetFieldStr("o_a_id")) != book) break;
        AddressEntry entry;
        entry.kind = EntryKind::Organization;
        entry.fields = ReadFields(organizations, organizationFields_);
        found.push_back(std::move(entry));
      }
    }
    // The organizations' batch is released before the contacts' walk takes its own.
    organizationsBatch.Release();
    TTzDbf& contacts = dm_.TzDbf3;
    contacts.SetOrderToTag("INDEX01");
    TTzReadBatch contactsBatch(contacts);
    // Entries are handed over only here, after their contacts are attached, so progress counts
    // whole organizations.
    for (AddressEntry& entry : found) {
      const std::string id = FieldOf(entry.fields, "o_id");
      contactsBatch.Breathe();
      // An organization without an id gets no contacts.
      if (!id.empty() && contacts.Find(id)) {
        for (; !contacts.Eof(); contacts.Next()) {
          contactsBatch.Breathe();
          if (Trim(contacts.GetFieldStr("c_o_id")) != id) break;
          entry.contacts.push_back(ReadFields(contacts, contactFields_));
        }
      }
      entries.push_back(std::move(entry));
      // Returning false leaves `entries` holding what was read so far.
      if (progress && !progress(static_cast<int>(entries.size()))) return false;
    }
    contactsBatch.Release();
    TTzDbf& persons = dm_.TzDbf4;
    persons.SetOrderToTag("INDEX01");
    TTzReadBatch personsBatch(persons);
    if (persons.Find(bookId)) {
      for (; !persons.Eof(); persons.Next()) {
        personsBatch.Breathe();
        if (Trim(persons.GetFieldStr("pp_a_id")) != book) break;
        AddressEntry entry;
        entry.fields = ReadFields(persons, personFields_);
        entries.push_back(std::move(entry));
        if (progress && !progress(static_cast<int>(entries.size()))) return false;
      }
    }
    personsBatch.Release();
    return true;
  }

 private:
  data::TfrmDM& dm_;
  const std::vector<std::string> organizationFields_ = FieldNamesOf(Table::Organizations);
  const std::vector<std::string> contactFields_ = FieldNamesOf(Table::Contacts);
  const std::vector<std::string> personFields_ = FieldNamesOf(Table::PrivatePersons);
};

}  // namespace

std::vector<AddressEntry> ReadBookEntries(data::TfrmDM& dm, const std::string& bookId,
                                          const std::function<bool(int)>& progress) {
  std::vector<AddressEntry> entries;
  BookReader reader(dm);
  // A non-blank id reads only that book. Whether it stopped early or not, the entries read so far
  // are returned.
  if (!Trim(bookId).empty()) {
    reader.Read(bookId, entries, progress);
    return entries;
  }
  // Visits every book in the table's natural order, with no tag set. Books with blank ids are
  // skipped, and a false from Read ends the whole walk.
  std::vector<std::string> books;
  TTzDbf& table = dm.TzDbf1;
  table.SetOrderToTag("");
  for (table.First(); !table.Eof(); table.Next()) books.push_back(table.GetFieldStr("a_id"));
  for (const std::string& id : books) {
    if (!Trim(id).empty() && !reader.Read(id, entries, progress)) break;
  }
  return entries;
}

std::string WriteExchangeFile(const std::vector<AddressEntry>& entries, FileFormat format) {
  std::string out;
  if (format == FileFormat::VCard) {
    for (const AddressEntry& entry : entries) WriteVCards(entry, out);
    return out;
  }
  // The CSV starts with the UTF-8 byte order mark, then our header, then each entry's rows. vCard
  // output has no such lead.
  out = kCsvBom;
  AppendCsvRow(OwnCsvHeader(), out);
  for (const AddressEntry& entry : entries) {
    for (const std::vector<std::string>& row : OwnCsvRows(entry)) AppendCsvRow(row, out);
  }
  return out;
}

}  // namespace exchange
