// A settings folder of its own for every test, with country layouts written
// into system02.ini, and records filled from field lists.

#ifndef VELORIN_TESTS_OUTPUT_COMPOSER_FIXTURE_H_
#define VELORIN_TESTS_OUTPUT_COMPOSER_FIXTURE_H_

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "output/composer_context.h"
#include "platform/profile_file.h"
#include "settings/language.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace output_test {

// system02.ini keys 1 to 10 in order.
struct LayoutKeys {
  std::string name, houseNumber, postcode, afterStreet, afterNumber,
      afterAddition, afterPostcode, afterCity, attention, department;
};

// Dutch layout: the number follows the street after one space, the addition is glued to the
// number, and two spaces sit between postcode and city, as in "Hoofdstraat 12A" and "1234 AB
// Amsterdam".
inline const LayoutKeys kNetherlands{"Netherlands", "0", "0", "1", "0",
                                     "0", "2", "0", "T.a.v.", "Afdeling"};
// Australian layout: the number comes before the street and the postcode after the city, with
// single spaces after number, addition and city, as in "12 A Main Street" and "Sydney 2000".
inline const LayoutKeys kAustralia{"Australia", "1", "1", "0", "1",
                                   "1", "0", "1", "Attn:", "Department"};

// The add-in's settings as a fresh Dutch installation writes them.
inline SharedSettings DutchDefaults() {
  SharedSettings s;
  s.DefaultCountry = "NL";
  s.PlaceDepartment = true;
  s.PlaceAttention = true;
  s.PlaceGender = true;
  s.PlaceTitles = true;
  s.DepartmentPrefix = true;
  s.KeepGenderSpelling = false;
  return s;
}

class ComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and a shared counter give each test its own folder, and remove_all first
    // clears anything an earlier run left under that name.
    static std::atomic<int> counter{0};
    files_.folder = std::filesystem::temp_directory_path() /
                    ("velorin-output-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++));
    std::filesystem::remove_all(files_.folder);
    std::filesystem::create_directories(files_.folder);
    // Each test starts with the NL and AU sections; cases may add more, such as "ZZ".
    WriteLayout("NL", kNetherlands);
    WriteLayout("AU", kAustralia);
  }
  void TearDown() override { std::filesystem::remove_all(files_.folder); }

  // Empty values are left out, so they read as missing keys.
  void WriteLayout(const std::string& code, const LayoutKeys& k) {
    const std::string values[] = {k.name,          k.houseNumber, k.postcode,
                                  k.afterStreet,   k.afterNumber, k.afterAddition,
                                  k.afterPostcode, k.afterCity,   k.attention,
                                  k.department};
    std::vector<platform::ProfileEntry> entries;
    for (int key = 1; key <= 10; ++key) {
      // An empty value can't be written this way; WriteLayoutKey writes a single key with any
      // value.
      if (values[key - 1].empty()) continue;
      entries.push_back({code, std::to_string(key), values[key - 1]});
    }
    platform::WriteStrings(files_.System02(), entries);
  }
  void WriteLayoutKey(const std::string& code, int key,
                      const std::string& value) {
    platform::WriteString(files_.System02(), code, std::to_string(key), value);
  }

  // Defaults to Dutch; the context is built from the fixture's settings_ and files_.
  output::ComposerContext Context(int language = kDutch) const {
    return output::ComposerContext{settings_, files_, language};
  }

  SettingsFiles files_;
  // Tests change single fields of the Dutch defaults before composing anything.
  SharedSettings settings_ = DutchDefaults();
};

}  // namespace output_test

#endif  // VELORIN_TESTS_OUTPUT_COMPOSER_FIXTURE_H_
