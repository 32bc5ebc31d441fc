// Import and export of a generated vCard file: 10,000 cards, organizations
// with two contact persons each (5,000 organizations, 10,000 contacts), into
// a shared book of fresh tables through the data module.
//
// BM_ImportVCards reads, maps, checks for duplicates and stores the file.
// BM_PlainAppends stores the same records through the same tables as an
// editor does (clear, put fields, append lock, append), with nothing read,
// mapped or checked: the floor an import is measured against.
// BM_ExportVCards reads the book back and writes it as vCard 4.0.
// items/s counts cards (contact persons) in all three.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/data_module.h"
#include "data/record_id.h"
#include "engine/component/tz_dbf.h"
#include "engine/component/tz_read_batch.h"
#include "engine/engine.h"
#include "exchange/exchange_file.h"
#include "exchange/export_run.h"
#include "exchange/import_run.h"
#include "platform/scripted_dialog_service.h"

namespace {

namespace fs = std::filesystem;

// Five thousand organizations with two cards each. Every benchmark reports kCards items, one per
// contact person.
constexpr int kOrganizations = 5'000;
constexpr int kCards = 2 * kOrganizations;

// Builds one vCard 3.0 text with CRLF lines. The two cards of organization o share its ORG,
// addresses, phones and email, and differ only in the N suffix. For o = 7, c = 1 the name is
// Achternaam7-1, the work street Dorpsstraat 8 a and the postcode 1007 AB. Because o stays below
// 5,000, 1000 + o % 8000 never wraps.
std::string GeneratedCards() {
  std::string text;
  for (int o = 0; o < kOrganizations; ++o) {
    for (int c = 0; c < 2; ++c) {
      const std::string n = std::to_string(o);
      text += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
      text += "N:Achternaam" + n + "-" + std::to_string(c) + ";Voornaam;van;;\r\n";
      text += "ORG:Organisatie " + n + ";Verkoop\r\n";
      text += "TITLE:Adviseur\r\n";
      text += "ADR;TYPE=WORK:;;Dorpsstraat " + std::to_string(o % 300 + 1) + " a;Utrecht;;" +
              std::to_string(1000 + o % 8000) + " AB;Nederland\r\n";
      text += "ADR;TYPE=POSTAL:;;Postbus " + n + ";Utrecht;;3500 AA;NL\r\n";
      text += "TEL;TYPE=WORK,VOICE:030-" + std::to_string(1000000 + o) + "\r\n";
      text += "TEL;TYPE=CELL:06-" + std::to_string(10000000 + o) + "\r\n";
      text += "EMAIL:persoon" + n + "@organisatie.example\r\n";
      text += "END:VCARD\r\n";
    }
  }
  return text;
}

// The text is generated on the first call only, and every later call returns the same string.
const std::string& Cards() {
  static const std::string cards = GeneratedCards();
  return cards;
}

// A fresh database folder with the data module open on it.
class FreshDatabase {
 public:
  FreshDatabase() {
    static int count = 0;
    // The process id plus a per-process counter gives each instance its own temp folder, so
    // databases made one after another never share files.
    folder_ = fs::temp_directory_path() /
              ("velorin-exchange-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    data::CreateDataModule(dm_, engine_, dialogs_, folder_.string(), 2);
  }
  ~FreshDatabase() {
    // The module is released before its folder is removed. Removal errors land in ec and are
    // ignored.
    dm_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  data::TfrmDM& dm() { return *dm_; }

 private:
  fs::path folder_;
  engine::Engine engine_;
  platform::ScriptedDialogService dialogs_;
  std::unique_ptr<data::TfrmDM> dm_;
};

void ImportCards(data::TfrmDM& dm, benchmark::State& state) {
  // Parsing runs inside this call, so the import benchmark times parse, map, check and store
  // together. The run fails unless RunImport returns empty error text and reports exactly kCards
  // contacts added.
  exchange::ParsedFile parsed =
      exchange::ParseExchangeFile(Cards(), exchange::FileFormat::VCard, {}, {});
  exchange::ImportOptions options;
  options.bookName = "Relaties";
  const std::string error = exchange::RunImport(dm, std::move(parsed.entries), options, parsed.report);
  if (!error.empty() || parsed.report.contactsAdded != kCards) state.SkipWithError("import failed");
}

void BM_ImportVCards(benchmark::State& state) {
  for (auto _ : state) {
    // Creating and destroying the database happen with the clock paused, so each timed iteration
    // covers only the import into fresh tables.
    state.PauseTiming();
    auto db = std::make_unique<FreshDatabase>();
    state.ResumeTiming();
    ImportCards(db->dm(), state);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

void Append(TTzDbf& table, const exchange::Fields& fields) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) table.PutFieldStr(name, value);
  table.ALock();
  table.AppendRec();
  table.UnLock();
}

void BM_PlainAppends(benchmark::State& state) {
  // The records the import stores, made once.
  exchange::ParsedFile parsed =
      exchange::ParseExchangeFile(Cards(), exchange::FileFormat::VCard, {}, {});
  std::vector<exchange::AddressEntry> organizations;
  // Pairs entries i and i + 1 as the two cards of one organization: the second entry's first
  // contact joins the first entry. at() throws if that entry has no contact, and an odd trailing
  // entry is dropped.
  for (size_t i = 0; i + 1 < parsed.entries.size(); i += 2) {
    exchange::AddressEntry entry = parsed.entries[i];
    entry.contacts.push_back(parsed.entries[i + 1].contacts.at(0));
    organizations.push_back(std::move(entry));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<FreshDatabase>();
    // The book id is drawn while paused. The ids for organizations and contacts inside the loop
    // are timed.
    const std::string book = data::NewRecordId();
    state.ResumeTiming();
    Append(db->dm().TzDbf1, {{"a_id", book}, {"a_name", "Relaties"}});
    for (const exchange::AddressEntry& entry : organizations) {
      const std::string id = data::NewRecordId();
      // contact is a copy, so the added ids never reach organizations, which the next iteration
      // reuses unchanged. Each contact is linked by c_o_id and appended before its organization.
      for (exchange::Fields contact : entry.contacts) {
        contact["c_id"] = data::NewRecordId();
        contact["c_o_id"] = id;
        Append(db->dm().TzDbf3, contact);
      }
      exchange::Fields organization = entry.fields;
      organization["o_id"] = id;
      organization["o_a_id"] = book;
      Append(db->dm().TzDbf2, organization);
    }
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_ExportVCards(benchmark::State& state) {
  FreshDatabase db;
  // The book is imported once before the loop, so only reading and writing are timed.
  ImportCards(db.dm(), state);
  const std::string book = exchange::FindBook(db.dm(), "Relaties");
  size_t bytes = 0;
  for (auto _ : state) {
    const auto entries = exchange::ReadBookEntries(db.dm(), book);
    const std::string text = exchange::WriteExchangeFile(entries, exchange::FileFormat::VCard);
    // Every iteration writes the same book, so the last size serves as the file_bytes counter.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kCards);
}

// The two halves of an export apart: reading the book through the shared
// tables, and writing the cards from records held in memory.
void BM_ExportReadBook(benchmark::State& state) {
  FreshDatabase db;
  ImportCards(db.dm(), state);
  const std::string book = exchange::FindBook(db.dm(), "Relaties");
  for (auto _ : state) {
    const auto entries = exchange::ReadBookEntries(db.dm(), book);
    benchmark::DoNotOptimize(entries.data());
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

void BM_ExportWriteCards(benchmark::State& state) {
  FreshDatabase db;
  ImportCards(db.dm(), state);
  // The records are read once, so each iteration times only writing the cards from memory.
  const auto entries = exchange::ReadBookEntries(db.dm(), exchange::FindBook(db.dm(), "Relaties"));
  for (auto _ : state) {
    const std::string text = exchange::WriteExchangeFile(entries, exchange::FileFormat::VCard);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}

BENCHMARK(BM_ImportVCards)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainAppends)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExportVCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportReadBook)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ExportWriteCards)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace


namespace {
void BM_ScanContacts(benchmark::State& state) {
  FreshDatabase db;
  ImportCards(db.dm(), state);
  TTzDbf& t = db.dm().TzDbf3;
  // ArgsProduct runs all eight combinations. range(0) scans in INDEX01 order instead of with an
  // empty tag. range(1) reads c_ln and c_fn per row instead of only counting. range(2) wraps each
  // scan in a TTzReadBatch, calling Breathe per row and Release after the last.
  t.SetOrderToTag(state.range(0) ? "INDEX01" : "");
  for (auto _ : state) {
    size_t n = 0;
    std::optional<TTzReadBatch> batch;
    if (state.range(2)) batch.emplace(t);
    for (t.First(); !t.Eof(); t.Next()) {
      if (batch) batch->Breathe();
      // Summing the two lengths into n, which goes to DoNotOptimize, keeps the field reads in the
      // timed work.
      if (state.range(1)) n += t.GetFieldStr("c_ln").size() + t.GetFieldStr("c_fn").size();
      else ++n;
    }
    if (batch) batch->Release();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * kCards);
}
BENCHMARK(BM_ScanContacts)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(5);
}
BENCHMARK_MAIN();
