// Composition speed: the address block of every organization of a generated
// book of 100,000, with its contact person placed, as the preview composes
// it on a record change. Each composition reads the country layout from
// system02.ini, as the add-in does.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "output/address_composer.h"
#include "settings/country_layout.h"
#include "settings/language.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace {

// One organization and one contact per index, so each iteration composes 100,000 blocks.
constexpr int kOrganizations = 100'000;

// A record with a fixed field set, values padded to their width as a table
// hands them out.
class GeneratedRecord : public output::AddressRecord {
 public:
  void Set(const char* name, std::string value, std::size_t width) {
    // Pads with spaces up to width and never truncates: "NL" at width 5 becomes "NL" plus three
    // spaces, while a 60-character value at width 50 stays 60 characters.
    value.resize(std::max(width, value.size()), ' ');
    fields_.push_back({name, std::move(value)});
  }
  std::string FieldValue(std::string_view name) const override {
    // Searches the fields linearly. An unknown name yields an empty string.
    for (const auto& [field, value] : fields_) {
      if (field == name) return value;
    }
    return {};
  }

 private:
  // The names view the literals passed to Set, which live for the whole program.
  std::vector<std::pair<std::string_view, std::string>> fields_;
};

struct Book {
  std::vector<GeneratedRecord> organizations;
  std::vector<GeneratedRecord> contacts;
};

const Book& GeneratedBook() {
  // Built on the first call and kept, so every iteration composes the same records.
  static const Book book = [] {
    static const std::array<const char*, 5> kStreets = {
        "Hoofdstraat", "Kerkstraat", "Stationsweg", "Dorpsstraat", "Molenweg"};
    static const std::array<const char*, 5> kCities = {
        "Amsterdam", "Rotterdam", "Utrecht", "Zwolle", "Groningen"};
    // Mostly the default country, some abroad and some without a section.
    static const std::array<const char*, 8> kCountries = {
        "NL", "NL", "NL", "NL", "NL", "BE", "AU", "XX"};
    Book b;
    b.organizations.resize(kOrganizations);
    b.contacts.resize(kOrganizations);
    for (int i = 0; i < kOrganizations; ++i) {
      GeneratedRecord& o = b.organizations[i];
      // For i = 3 the record gets o_name_2 "Vestiging Noord", Dorpsstraat 4, postcode 1003 AB,
      // Zwolle and NL, with an empty o_pa_a because 3 % 4 is not 0.
      o.Set("o_id", "{" + std::to_string(i) + "}", 38);
      o.Set("o_name_1", "Organisatie " + std::to_string(i), 50);
      o.Set("o_name_2", i % 3 == 0 ? "Vestiging Noord" : "", 50);
      o.Set("o_pa_s", kStreets[i % kStreets.size()], 40);
      o.Set("o_pa_n", std::to_string(1 + i % 200), 10);
      o.Set("o_pa_a", i % 4 == 0 ? "A" : "", 10);
      o.Set("o_pa_pc", std::to_string(1000 + i % 9000) + " AB", 10);
      o.Set("o_pa_pl", kCities[i % kCities.size()], 40);
      // Countries cycle with period 8: indices 0 to 4 give NL, 5 BE, 6 AU and 7 XX. SettingsFolder
      // writes layouts for NL and AU, only a name for BE, and nothing for XX.
      o.Set("o_c", kCountries[i % kCountries.size()], 5);

      // Contact i is paired with organization i again by index in the timed loop.
      GeneratedRecord& c = b.contacts[i];
      c.Set("c_id", "{C" + std::to_string(i) + "}", 38);
      c.Set("c_greet", i % 2 == 0 ? "1De heer" : "2Mevrouw", 30);
      c.Set("c_init", "J.", 20);
      c.Set("c_mn", i % 5 == 0 ? "van" : "", 50);
      c.Set("c_ln", "Jansen", 50);
      c.Set("c_dep", i % 2 == 0 ? "Inkoop" : "", 50);
    }
    return b;
  }();
  return book;
}

class SettingsFolder {
 public:
  SettingsFolder() {
    // The folder is named by process id only, and it is removed with all its files when the object
    // is destroyed.
    files_.folder = std::filesystem::temp_directory_path() /
                    ("velorin-output-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(files_.folder);
    WriteCountryLayout(files_, "NL", DutchCountryLayout());
    WriteCountryLayout(files_, "AU", AustralianCountryLayout());
    WriteCountryName(files_, "BE", "Belgium");
  }
  ~SettingsFolder() { std::filesystem::remove_all(files_.folder); }
  const SettingsFiles& Files() const { return files_; }

 private:
  SettingsFiles files_;
};

void BM_ComposeOrganizations(benchmark::State& state) {
  const Book& book = GeneratedBook();
  SettingsFolder folder;
  SharedSettings settings;
  // With NL as default country, five of every eight records are in the default country.
  settings.DefaultCountry = "NL";
  settings.PlaceDepartment = true;
  const output::ComposerContext context{settings, folder.Files(), kDutch};
  const output::AddressChoices choices{output::kPhysicalAddress,
                                       output::ContactPlacement::Place,
                                       output::WritingStyle::Formal};
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int i = 0; i < kOrganizations; ++i) {
      // No third record is passed. The contact is the one with its organization's index.
      const output::CurrentRecords records{&book.organizations[i],
                                           &book.contacts[i], nullptr};
      const output::AddressExample example = output::SetExample(
          records, output::AddressPage::Organizations, choices, context);
      // bytes sums over all iterations and is then divided by iterations times kOrganizations,
      // giving the mean block length.
      bytes += example.text.size();
      benchmark::DoNotOptimize(example);
    }
  }
  state.SetItemsProcessed(state.iterations() * kOrganizations);
  state.counters["bytes_per_block"] = benchmark::Counter(
      static_cast<double>(bytes) / (state.iterations() * kOrganizations));
}
BENCHMARK(BM_ComposeOrganizations)->Unit(benchmark::kMillisecond);

}  // namespace
