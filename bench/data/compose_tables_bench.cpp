// Composition from the real tables: the address block of every organization
// of a generated book of 100,000, read through the data module's table
// components as the preview reads them on a record change. Each composition
// reads the country layout from system02.ini, as the add-in does.
//
// BM_ComposeOrganizationsFromTables walks the organizations in name order
// and composes each one's physical address. BM_ComposeWithContactFromTables
// also puts the contact table on the organization's contact (a seek on the
// contact tag, as the main window does) and names the contact.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "data/data_module.h"
#include "data/database_folder.h"
#include "data/table_record.h"
#include "data/table_schema.h"
#include "engine/engine.h"
#include "output/address_composer.h"
#include "platform/scripted_dialog_service.h"
#include "settings/country_layout.h"
#include "settings/language.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOrganizations = 100'000;
constexpr const char* kBook = "{0B000000-0000-4000-8000-000000000001}";

// Identifiers in the stored form, distinct per number.
std::string Id(char kind, int n) {
  char text[39];
  std::snprintf(text, sizeof text, "{%c%07X-0000-4000-8000-000000000000}", kind, n);
  return text;
}

// A database folder and a settings folder, generated once per run and
// removed at the end.
class GeneratedBook {
 public:
  GeneratedBook() {
    root_ = fs::temp_directory_path() /
            ("velorin-data-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "db");
    files_.folder = root_ / "settings";
    fs::create_directories(files_.folder);
    WriteCountryLayout(files_, "NL", DutchCountryLayout());
    WriteCountryLayout(files_, "AU", AustralianCountryLayout());
    WriteCountryName(files_, "BE", "Belgium");
    Generate();
  }
  ~GeneratedBook() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  std::string Database() const { return (root_ / "db").string(); }
  const SettingsFiles& Files() const { return files_; }

 private:
  // Written exclusively and without flushing, with no index: the data
  // module builds the indexes in one go when it opens the tables.
  void Generate() {
    engine::Engine engine;
    engine.settings().flush_on_write = false;
    engine.settings().flush_index_on_write = false;
    platform::ScriptedDialogService dialogs;
    TTzDbf organizations(engine, dialogs, "Organizations");
    TTzDbf contacts(engine, dialogs, "Contacts");
    Open(organizations, data::Table::Organizations);
    Open(contacts, data::Table::Contacts);
    static const std::array<const char*, 5> kStreets = {
        "Hoofdstraat", "Kerkstraat", "Stationsweg", "Dorpsstraat", "Molenweg"};
    static const std::array<const char*, 5> kCities = {
        "Amsterdam", "Rotterdam", "Utrecht", "Zwolle", "Groningen"};
    // Mostly the default country, some abroad and some without a layout.
    static const std::array<const char*, 8> kCountries = {
        "NL", "NL", "NL", "NL", "NL", "BE", "AU", "XX"};
    for (int i = 0; i < kOrganizations; ++i) {
      organizations.ClearRecord();
      organizations.PutFieldStr("o_id", Id('A', i));
      organizations.PutFieldStr("o_a_id", kBook);
      organizations.PutFieldStr("o_name_1", "Organisatie " + std::to_string(i));
      organizations.PutFieldStr("o_name_2", i % 3 == 0 ? "Vestiging Noord" : "");
      organizations.PutFieldStr("o_pa_s", kStreets[i % kStreets.size()]);
      organizations.PutFieldStr("o_pa_n", std::to_string(1 + i % 200));
      organizations.PutFieldStr("o_pa_a", i % 4 == 0 ? "A" : "");
      organizations.PutFieldStr("o_pa_pc", std::to_string(1000 + i % 9000) + " AB");
      organizations.PutFieldStr("o_pa_pl", kCities[i % kCities.size()]);
      organizations.PutFieldStr("o_c", kCountries[i % kCountries.size()]);
      organizations.AppendRec();

      contacts.ClearRecord();
      contacts.PutFieldStr("c_id", Id('C', i));
      contacts.PutFieldStr("c_o_id", Id('A', i));
      contacts.PutFieldStr("c_greet", i % 2 == 0 ? "1De heer" : "2Mevrouw");
      contacts.PutFieldStr("c_init", "J.");
      contacts.PutFieldStr("c_mn", i % 5 == 0 ? "van" : "");
      contacts.PutFieldStr("c_ln", "Jansen");
      contacts.PutFieldStr("c_dep", i % 2 == 0 ? "Inkoop" : "");
      contacts.AppendRec();
    }
  }

  void Open(TTzDbf& table, data::Table which) {
    const data::TableSchema& schema = data::SchemaOf(which);
    table.SetDbfFileName(data::TableFilePath(Database(), schema.fileName));
    table.SetDbfFields(data::FieldLines(schema));
    table.SetExclusive(true);
    table.SetShowProgress(false);
    table.SetActive(true);
  }

  fs::path root_;
  SettingsFiles files_;
};

const GeneratedBook& Book() {
  static const GeneratedBook book;
  return book;
}

class OpenModule {
 public:
  OpenModule() {
    const std::string error =
        data::CreateDataModule(module_, engine_, dialogs_, Book().Database(), kDutch);
    if (!error.empty()) throw std::runtime_error(error);
    module_->TzDbf2.SetOrderToTag("INDEX01");
    module_->TzDbf3.SetOrderToTag("INDEX01");
  }
  data::TfrmDM& dm() { return *module_; }

 private:
  engine::Engine engine_;
  platform::ScriptedDialogService dialogs_;
  std::unique_ptr<data::TfrmDM> module_;
};

SharedSettings DutchSettings() {
  SharedSettings settings;
  settings.DefaultCountry = "NL";
  settings.PlaceDepartment = true;
  return settings;
}

void Compose(benchmark::State& state, bool withContact) {
  const GeneratedBook& book = Book();
  OpenModule open;
  data::TfrmDM& dm = open.dm();
  const SharedSettings settings = DutchSettings();
  const output::ComposerContext context{settings, book.Files(), kDutch};
  const output::AddressChoices choices{output::kPhysicalAddress,
                                       output::ContactPlacement::Place,
                                       output::WritingStyle::Formal};
  const data::TableRecord organization(dm.TzDbf2);
  const data::TableRecord contact(dm.TzDbf3);
  std::size_t bytes = 0;
  std::int64_t compositions = 0;
  for (auto _ : state) {
    for (dm.TzDbf2.First(); !dm.TzDbf2.Eof(); dm.TzDbf2.Next()) {
      output::CurrentRecords records{&organization, nullptr, nullptr};
      if (withContact && dm.TzDbf3.Find(dm.TzDbf2.GetFieldStr("o_id"))) {
        records.contact = &contact;
      }
      const output::AddressExample example = output::SetExample(
          records, output::AddressPage::Organizations, choices, context);
      bytes += example.text.size();
      ++compositions;
      benchmark::DoNotOptimize(example);
    }
  }
  state.SetItemsProcessed(compositions);
  state.counters["compositions_per_second"] =
      benchmark::Counter(static_cast<double>(compositions), benchmark::Counter::kIsRate);
  state.counters["organizations"] =
      benchmark::Counter(static_cast<double>(compositions) / state.iterations());
  state.counters["bytes_per_block"] =
      benchmark::Counter(static_cast<double>(bytes) / compositions);
}

void BM_ComposeOrganizationsFromTables(benchmark::State& state) { Compose(state, false); }
void BM_ComposeWithContactFromTables(benchmark::State& state) { Compose(state, true); }

BENCHMARK(BM_ComposeOrganizationsFromTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeWithContactFromTables)->Unit(benchmark::kMillisecond);

}  // namespace
