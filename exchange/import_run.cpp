/*
 * Stores address entries into an address book. Run checks that the tables can be written, opens or
 * creates the book by name, loads the keys of the records already in it, merges organizations that
 * occur more than once in the input, and then stores each entry in turn. Store skips duplicates,
 * has Prepare check and normalise every field against the table layout, fills the list columns,
 * and appends contacts before their organization, taking the contacts back when a later append
 * throws. A dry run does everything but append, so its counts and notes are those an import would
 * give.
 */
#include "exchange/import_run.h"

#include <chrono>
#include <exception>
#include <map>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "data/data_module.h"
#include "data/record_id.h"
#include "data/table_schema.h"
#include "engine/component/tz_dbf.h"
#include "engine/component/tz_lock_guard.h"
#include "engine/component/tz_text.h"
#include "exchange/duplicate_rule.h"
#include "exchange/table_fields.h"
#include "exchange/text_encoding.h"

namespace exchange {
namespace {

using data::Table;

struct FieldInfo {
  char type = 'C';
  int width = 0;
};
using Layout = std::map<std::string, FieldInfo, std::less<>>;

// Each schema line is read as 'name,type,width,…'. The type is the character right after the first
// comma, and the width is the number between the second and third commas, or the end of the line.
Layout LayoutOf(Table table) {
  Layout layout;
  for (std::string_view line : data::SchemaOf(table).fields) {
    const size_t a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1);
    FieldInfo info;
    info.type = line[a + 1];
    info.width = std::stoi(std::string(line.substr(b + 1, c - b - 1)));
    layout[std::string(line.substr(0, a))] = info;
  }
  return layout;
}

std::string TrimRight(const std::string& text) { return std::string(tz::TrimRight(text)); }

// Line breaks as the editors store them in a memo: CR LF.
std::string MemoLineBreaks(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      // Both a CR LF pair and a lone CR or LF become one CR LF, so 'a\nb\r\nc\rd' gives
      // 'a\r\nb\r\nc\r\nd'.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      result += "\r\n";
    } else if (text[i] == '\n') {
      result += "\r\n";
    } else {
      result += text[i];
    }
  }
  return result;
}

class Importer {
 public:
  Importer(data::TfrmDM& dm, const ImportOptions& options, ImportReport& report)
      : dm_(dm), options_(options), report_(report) {
    // Layouts are read once per run and indexed by table number, so LayoutFor does no schema
    // parsing.
    for (Table t : data::kAllTables) layouts_[data::TableNumber(t)] = LayoutOf(t);
  }

  std::string Run(std::vector<AddressEntry> entries);

 private:
  const Layout& LayoutFor(Table t) const { return layouts_[data::TableNumber(t)]; }
  std::string OpenBook();
  void LoadExistingKeys();
  std::vector<AddressEntry> Grouped(std::vector<AddressEntry> entries);
  // Checks and normalises the fields for `table`; false (reason in
  // `rejection`) when the record cannot be stored.
  bool Prepare(Fields& fields, Table table, AddressEntry& entry, std::string& rejection);
  void Store(AddressEntry& entry);
  void Append(Table table, const Fields& fields, std::vector<TBookmark>* written);
  void TakeAppendLock(TTzDbf& table, tz::LockGuard& lock);
  void CountCountry(const std::string& code);

  data::TfrmDM& dm_;
  const ImportOptions& options_;
  ImportReport& report_;
  Layout layouts_[data::kTableCount];
  // Stays empty in a dry run when the book does not exist yet; LoadExistingKeys then has nothing
  // to load.
  std::string bookId_;
  // These keys cover the records already in the book plus those stored during this run, so a later
  // entry in the same file that matches an earlier one is also a duplicate.
  std::unordered_set<std::string> organizations_;
  PersonIndex privatePersons_;
};

std::string Importer::OpenBook() {
  const std::string name = Trimmed(options_.bookName);
  if (name.empty()) return "the address book needs a name";
  // Counted in characters, not bytes, so a 20-letter name with accents still fits.
  if (CharacterCount(name) > 20) return "the name of an address book has at most 20 characters";
  const std::string unstorable = dm_.TzDbf1.UnstorableCharacters(name);
  if (!unstorable.empty()) return "Cannot store the characters \"" + unstorable + "\" in field \"a_name\"";
  // Existing books are matched trimmed and lower-cased, so 'Club ' finds 'club'.
  bookId_ = FindBook(dm_, name);
  if (!bookId_.empty()) return {};
  // A dry run reports the book as created but appends nothing and leaves bookId_ empty.
  if (options_.dryRun) {
    report_.bookCreated = true;
    return {};
  }
  if (dm_.TableReadOnly(Table::AddressBooks)) return "the address-book table is read-only";
  bookId_ = data::NewRecordId();
  Append(Table::AddressBooks, {{"a_id", bookId_}, {"a_name", name}}, nullptr);
  report_.bookCreated = true;
  return {};
}

void Importer::LoadExistingKeys() {
  if (bookId_.empty()) return;
  // Book ids are compared with trailing blanks removed on both sides.
  const std::string book = TrimRight(bookId_);
  TTzDbf& organizations = dm_.TzDbf2;
  organizations.SetOrderToTag("INDEX01");
  if (organizations.Find(bookId_)) {
    for (; !organizations.Eof(); organizations.Next()) {
      if (TrimRight(organizations.GetFieldStr("o_a_id")) != book) break;
      Fields o;
      // Only the fields OrganizationKey reads are loaded.
      for (const char* f : {"o_name_1", "o_pa_pc", "o_pa_n", "o_ma_pc", "o_ma_n", "o_ba_pc", "o_ba_n"}) {
        o[f] = TrimRight(organizations.GetFieldStr(f));
      }
      organizations_.insert(OrganizationKey(o));
    }
  }
  TTzDbf& persons = dm_.TzDbf4;
  persons.SetOrderToTag("INDEX01");
  if (persons.Find(bookId_)) {
    for (; !persons.Eof(); persons.Next()) {
      if (TrimRight(persons.GetFieldStr("pp_a_id")) != book) break;
      Fields p;
      for (const char* f : {"pp_ln", "pp_fn", "pp_init", "pp_pc", "pp_n"}) {
        p[f] = TrimRight(persons.GetFieldStr(f));
      }
      privatePersons_.Add(PrivatePersonKey(p));
    }
  }
}

// Entries that are not organizations pass through in order. An organization whose key was already
// seen in the input is not stored on its own: its contacts join the first occurrence unless the
// same person is already there, and its notes follow, prefixed with its place. Its other fields
// are dropped, and the first occurrence keeps its position.
std::vector<AddressEntry> Importer::Grouped(std::vector<AddressEntry> entries) {
  std::vector<AddressEntry> grouped;
  std::unordered_map<std::string, size_t> organizationAt;
  for (AddressEntry& entry : entries) {
    if (entry.kind != EntryKind::Organization) {
      grouped.push_back(std::move(entry));
      continue;
    }
    const std::string key = OrganizationKey(entry.fields);
    auto it = organizationAt.find(key);
    if (it == organizationAt.end()) {
      organizationAt[key] = grouped.size();
      grouped.push_back(std::move(entry));
      continue;
    }
    // Another card of the same organization: its contact joins the first.
    AddressEntry& first = grouped[it->second];
    for (Fields& contact : entry.contacts) {
      bool known = false;
      // Contacts are compared with ContactKey and SamePerson, so the same last name, postcode and
      // number, plus a matching first name or initial, counts as known.
      for (const Fields& c : first.contacts) known = known || SamePerson(ContactKey(c), ContactKey(contact));
      if (known) {
        // A contact that is already known counts as a duplicate whether or not it is reported.
        // OnDuplicate::Report only adds the report line.
        ++report_.duplicates;
        if (options_.onDuplicate == OnDuplicate::Report) {
          report_.Add(ReportKind::Duplicate, entry.place,
                      "contact person " + FieldOf(contact, "c_ln") + " appears twice in the file");
        }
        continue;
      }
      first.contacts.push_back(std::move(contact));
    }
    for (std::string& note : entry.notes) first.notes.push_back(entry.place + ": " + note);
  }
  return grouped;
}

bool Importer::Prepare(Fields& fields, Table table, AddressEntry& entry, std::string& rejection) {
  const Layout& layout = LayoutFor(table);
  TTzDbf& component = dm_.TableOf(table);
  // erase returns the next position, so the iterator is advanced only when a field stays.
  for (auto it = fields.begin(); it != fields.end();) {
    const std::string& name = it->first;
    std::string& value = it->second;
    auto info = layout.find(name);
    // Unknown fields get a note. Fields that IsMadeByImport names are dropped without one, so the
    // import's own values for them cannot be overridden from the file.
    if (info == layout.end() || IsMadeByImport(name)) {
      if (info == layout.end()) entry.notes.push_back("field " + name + " is not known; not stored");
      it = fields.erase(it);
      continue;
    }
    if (info->second.type == 'L') {
      const std::string v = Lower(Trimmed(value));
      // Logical fields become 'T' or empty: 'Yes', ' 1 ' and 'true' give 'T', while anything else,
      // such as 'no' or 'F', gives empty, which Append then leaves unwritten.
      value = (v == "t" || v == "y" || v == "true" || v == "1" || v == "yes") ? "T" : "";
    } else if (info->second.type == 'M') {
      value = MemoLineBreaks(value);
    } else {
      // Character fields take no line breaks or tabs. Each such character becomes one blank, so
      // 'a\r\nb' becomes 'a  b' with two blanks.
      for (char& c : value) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
      }
      const size_t length = CharacterCount(value);
      // Width is counted in characters. With width 5, the 8-character 'Straße12' is rejected, or,
      // when truncate is set, cut to 'Straß' with a note.
      if (length > static_cast<size_t>(info->second.width)) {
        if (!options_.truncate) {
          rejection = "\"" + value + "\" is longer than field " + name + " (" +
                      std::to_string(info->second.width) + " characters)";
          return false;
        }
        entry.notes.push_back("\"" + value + "\" cut to " + std::to_string(info->second.width) +
                              " characters for field " + name);
        value = FirstCharacters(value, info->second.width);
      }
    }
    // Tested after conversion and cutting, so the value checked is the one that would be stored.
    // This test also covers memo and logical values.
    const std::string unstorable = component.UnstorableCharacters(value);
    if (!unstorable.empty()) {
      rejection = "Cannot store the characters \"" + unstorable + "\" in field \"" + name + "\"";
      return false;
    }
    ++it;
  }
  return true;
}

void Importer::TakeAppendLock(TTzDbf& table, tz::LockGuard& lock) {
  // Retries every 50 ms until lockWaitMs has passed; with 0 the lock gets a single try. The error
  // thrown here becomes the entry's rejection in Store, or Run's error when the book record itself
  // is being appended.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.lockWaitMs);
  while (!lock.TakeAppend()) {
    if (std::chrono::steady_clock::now() >= until) {
      throw std::runtime_error("the table " + table.DbfFileName() + " is locked by another user");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void Importer::Append(Table table, const Fields& fields, std::vector<TBookmark>* written) {
  TTzDbf& component = dm_.TableOf(table);
  const Layout& layout = LayoutFor(table);
  // The record buffer is filled before the lock is taken, so the lock is held only for the append.
  component.ClearRecord();
  // Memo fields last: a refused value then leaves the memo file untouched.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [name, value] : fields) {
      const auto info = layout.find(name);
      const bool memo = info != layout.end() && info->second.type == 'M';
      // The first pass writes the non-memo fields and the second pass the memos. Empty values are
      // skipped and keep the cleared default.
      if (memo != (pass == 1) || value.empty()) continue;
      if (info != layout.end() && info->second.type == 'L') component.PutFieldBool(name, value == "T");
      else component.PutFieldStr(name, value);
    }
  }
  tz::LockGuard lock(component);
  TakeAppendLock(component, lock);
  component.AppendRec();
  // The bookmark lets Store find the record again and delete it if the entry fails later.
  if (written != nullptr) written->push_back(component.GetBookmark());
  lock.Release();
}

void Importer::CountCountry(const std::string& code) {
  // Counted only when a hasLayout check is given; empty codes are never counted.
  if (!code.empty() && options_.hasLayout && !options_.hasLayout(code)) {
    ++report_.countriesWithoutLayout[code];
  }
}

void Importer::Store(AddressEntry& entry) {
  std::string rejection;
  const bool organization = entry.kind == EntryKind::Organization;
  if (organization) {
    // The duplicate test comes before Prepare, so a duplicate is neither changed nor noted.
    if (organizations_.count(OrganizationKey(entry.fields))) {
      ++report_.duplicates;
      if (options_.onDuplicate == OnDuplicate::Report) {
        report_.Add(ReportKind::Duplicate, entry.place,
                    "organization " + FieldOf(entry.fields, "o_name_1") + " is in the book already");
      }
      return;
    }
  } else if (privatePersons_.Contains(PrivatePersonKey(entry.fields))) {
    ++report_.duplicates;
    if (options_.onDuplicate == OnDuplicate::Report) {
      report_.Add(ReportKind::Duplicate, entry.place,
                  "private person " + FieldOf(entry.fields, "pp_ln") + " is in the book already");
    }
    return;
  }

  // The && chain stops at the first record that fails, so `rejection` holds that record's reason.
  // Fields checked before it may already be changed, but nothing is stored.
  bool fine = Prepare(entry.fields, organization ? Table::Organizations : Table::PrivatePersons,
                      entry, rejection);
  for (Fields& contact : entry.contacts) {
    fine = fine && Prepare(contact, Table::Contacts, entry, rejection);
  }
  if (!fine) {
    ++report_.rejected;
    report_.Add(ReportKind::Rejected, entry.place, rejection);
    return;
  }
  if (organization) {
    // The list columns: the first address with a street, as the editor does.
    for (const char* prefix : {"o_pa_", "o_ma_", "o_ba_"}) {
      const std::string p = prefix;
      if (FieldOf(entry.fields, p + "s").empty()) continue;
      entry.fields["o_grid_s"] = FirstCharacters(entry.fields[p + "s"], 60);
      SetField(entry.fields, "o_grid_pc", FieldOf(entry.fields, p + "pc"));
      SetField(entry.fields, "o_grid_pl", FieldOf(entry.fields, p + "pl"));
      break;
    }
  }

  if (!options_.dryRun) {
    std::vector<TBookmark> contactsWritten;
    try {
      // The organization's id is made first. Each contact is then appended with its own new id
      // pointing at the organization, and the organization is appended last. If any append throws,
      // contactsWritten lists the contacts to take back.
      if (organization) {
        const std::string organizationId = data::NewRecordId();
        for (Fields& contact : entry.contacts) {
          contact["c_id"] = data::NewRecordId();
          contact["c_o_id"] = organizationId;
          Append(Table::Contacts, contact, &contactsWritten);
        }
        entry.fields["o_id"] = organizationId;
        entry.fields["o_a_id"] = bookId_;
        Append(Table::Organizations, entry.fields, nullptr);
      } else {
        entry.fields["pp_id"] = data::NewRecordId();
        entry.fields["pp_a_id"] = bookId_;
        Append(Table::PrivatePersons, entry.fields, nullptr);
      }
    } catch (const std::exception& error) {
      // Contacts without their organization are taken back.
      for (const TBookmark& bookmark : contactsWritten) {
        // Each deletion is tried on its own, so one failure does not stop the rest. It needs the
        // record lock and is skipped when the lock is refused.
        try {
          dm_.TzDbf3.GotoBookmark(bookmark);
          tz::LockGuard lock(dm_.TzDbf3);
          if (lock.TakeRecord()) dm_.TzDbf3.DeleteRec();
        } catch (const std::exception&) {
          // Unseen without their organization in any case.
        }
      }
      // The error text, for example the lock message, becomes the entry's rejection.
      ++report_.rejected;
      report_.Add(ReportKind::Rejected, entry.place, error.what());
      return;
    }
  }
  if (organization) {
    // The key is added after storing, in a dry run too, so later entries in the file are caught as
    // duplicates and the counts match a real import.
    organizations_.insert(OrganizationKey(entry.fields));
    ++report_.organizationsAdded;
    report_.contactsAdded += static_cast<int>(entry.contacts.size());
    CountCountry(FieldOf(entry.fields, "o_c"));
  } else {
    privatePersons_.Add(PrivatePersonKey(entry.fields));
    ++report_.privatePersonsAdded;
    CountCountry(FieldOf(entry.fields, "pp_c"));
  }
  // Notes are reported only for entries that were stored or counted; the notes of rejected and
  // duplicate entries are dropped.
  for (const std::string& note : entry.notes) report_.Add(ReportKind::Note, entry.place, note);
}

std::string Importer::Run(std::vector<AddressEntry> entries) {
  report_.dryRun = options_.dryRun;
  if (!options_.dryRun) {
    // A dry run goes ahead even when these tables are read-only.
    for (Table t : {Table::Organizations, Table::Contacts, Table::PrivatePersons}) {
      if (dm_.TableReadOnly(t)) return "the address tables are read-only";
    }
  }
  std::string error = OpenBook();
  if (!error.empty()) return error;
  LoadExistingKeys();
  std::vector<AddressEntry> grouped = Grouped(std::move(entries));
  const int total = static_cast<int>(grouped.size());
  for (int i = 0; i < total; ++i) {
    Store(grouped[i]);
    // Stopping after the last entry is not a cancellation, since every entry was already handled.
    // stoppedBefore names the next entry's place.
    if (options_.progress && !options_.progress(i + 1, total) && i + 1 < total) {
      report_.cancelled = true;
      report_.stoppedBefore = grouped[i + 1].place;
      break;
    }
  }
  // An empty result means the run ended, whether cancelled or not. Exceptions that escape become
  // RunImport's returned error, and the report keeps what was counted until then.
  return {};
}

}  // namespace

std::string FindBook(data::TfrmDM& dm, const std::string& name) {
  // Walks the table in natural order, and the first match wins. The returned id is the field as
  // read, and an empty result means no book has that name.
  const std::string wanted = Lower(Trimmed(name));
  TTzDbf& books = dm.TzDbf1;
  books.SetOrderToTag("");
  for (books.First(); !books.Eof(); books.Next()) {
    if (Lower(Trimmed(books.GetFieldStr("a_name"))) == wanted) return books.GetFieldStr("a_id");
  }
  return {};
}

std::string RunImport(data::TfrmDM& dm, std::vector<AddressEntry> entries,
                      const ImportOptions& options, ImportReport& report) {
  Importer importer(dm, options, report);
  try {
    return importer.Run(std::move(entries));
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace exchange
