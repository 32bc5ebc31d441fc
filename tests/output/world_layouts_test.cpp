// Addresses abroad before anyone added the country in the configuration
// tool: system02.ini has no section for it, so the block follows the
// built-in country table (layout, attention and department texts, name in
// the program's language).

#include <gtest/gtest.h>

#include <filesystem>

#include "composer_fixture.h"
#include "output/address_composer.h"
#include "output/address_options.h"

namespace {

using output::AddressChoices;
using output::AddressPage;
using output::ContactPlacement;
using output::FieldMapRecord;
using output::WritingStyle;

// One row per country: the program language, the contact greeting with its gender digit, the
// department and the address parts; expected is the whole block with CRLF line breaks.
struct WorldCase {
  const char* code;
  int language;
  const char* greet;  // gender digit and title
  const char* department;
  const char* street;
  const char* number;
  const char* addition;
  const char* postcode;
  const char* city;
  const char* expected;
};

// Failure output names each case by its country code.
void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.code; }

class WorldLayoutTest : public output_test::ComposerTest,
                        public ::testing::WithParamInterface<WorldCase> {
 protected:
  void SetUp() override {
    // The base SetUp runs first so its files exist before system02.ini is removed.
    ComposerTest::SetUp();
    // No section at all, not even the two defaults.
    std::filesystem::remove(files_.System02());
  }
};

TEST_P(WorldLayoutTest, ComposesWithTheBuiltInLayout) {
  const WorldCase& c = GetParam();
  // The organization's o_c chooses the country whose built-in layout is used.
  FieldMapRecord organization{{"o_id", "{11111111-0000-0000-0000-000000000001}"},
                              {"o_name_1", "Acme"},
                              {"o_pa_s", c.street},
                              {"o_pa_n", c.number},
                              {"o_pa_a", c.addition},
                              {"o_pa_pc", c.postcode},
                              {"o_pa_pl", c.city},
                              {"o_c", c.code}};
  FieldMapRecord contact{{"c_id", "{22222222-0000-0000-0000-000000000002}"},
                         {"c_greet", c.greet},
                         {"c_init", "J."},
                         {"c_ln", "Smith"},
                         {"c_dep", c.department}};
  // The person record stays empty; the organization page reads the organization and the contact.
  FieldMapRecord person;
  // Kept spelling shows the greeting as stored, "De heer" rather than "de heer".
  settings_.KeepGenderSpelling = true;
  // SetExample composes the whole block; the language passed to Context decides the language of
  // the country name line.
  const auto example = output::SetExample(
      output::CurrentRecords{&organization, &contact, &person},
      AddressPage::Organizations,
      AddressChoices{0, ContactPlacement::Place, WritingStyle::Formal},
      Context(c.language));
  // The text is compared as a whole, so line order, separators and blank handling all count.
  EXPECT_EQ(example.text, c.expected);
}

// NL gets no country line; the lower-case "de" still finds Germany; the language gives "Duitsland"
// or "Germany"; GB and JP put the postcode on its own line after the city, and AE, with no
// postcode, has the city alone.
INSTANTIATE_TEST_SUITE_P(
    Countries, WorldLayoutTest,
    ::testing::Values(
        WorldCase{"NL", kDutch, "1De heer", "Inkoop", "Hoofdstraat", "12", "A",
                  "1234 AB", "Amsterdam",
                  "Acme\r\nAfdeling Inkoop\r\nT.a.v. De heer J. Smith\r\n"
                  "Hoofdstraat 12A\r\n1234 AB  Amsterdam"},
        WorldCase{"BE", kDutch, "1De heer", "Inkoop", "Wetstraat", "16", "",
                  "1000", "Brussel",
                  "Acme\r\nAfdeling Inkoop\r\nT.a.v. De heer J. Smith\r\n"
                  "Wetstraat 16\r\n1000  Brussel\r\nBelgi\xC3\xAB"},
        WorldCase{"DE", kDutch, "1Herr", "Einkauf", "Hauptstra\xC3\x9F" "e", "5",
                  "a", "10115", "Berlin",
                  "Acme\r\nAbteilung Einkauf\r\nz. Hd. Herr J. Smith\r\n"
                  "Hauptstra\xC3\x9F" "e 5a\r\n10115 Berlin\r\nDuitsland"},
        WorldCase{"de", kEnglish, "1Herr", "Einkauf", "Hauptstra\xC3\x9F" "e",
                  "5", "", "10115", "Berlin",
                  "Acme\r\nAbteilung Einkauf\r\nz. Hd. Herr J. Smith\r\n"
                  "Hauptstra\xC3\x9F" "e 5\r\n10115 Berlin\r\nGermany"},
        WorldCase{"FR", kDutch, "1Monsieur", "Achats", "rue de Rivoli", "12",
                  "bis", "75001", "Paris",
                  "Acme\r\nService Achats\r\n\xC3\x80 l'attention de Monsieur "
                  "J. Smith\r\n12 bis rue de Rivoli\r\n75001 Paris\r\nFrankrijk"},
        WorldCase{"GB", kEnglish, "1Mr.", "Sales", "Downing Street", "10", "",
                  "SW1A 2AA", "London",
                  "Acme\r\nDepartment Sales\r\nAttn: Mr. J. Smith\r\n"
                  "10 Downing Street\r\nLondon\r\nSW1A 2AA\r\nUnited Kingdom"},
        WorldCase{"US", kDutch, "1Mr.", "Sales", "Pennsylvania Avenue NW",
                  "1600", "", "20500", "Washington, DC",
                  "Acme\r\nDepartment Sales\r\nAttn: Mr. J. Smith\r\n"
                  "1600 Pennsylvania Avenue NW\r\nWashington, DC 20500\r\n"
                  "Verenigde Staten"},
        WorldCase{"AU", kEnglish, "1Mr.", "", "Main Street", "12", "A", "2000",
                  "Sydney NSW",
                  "Acme\r\nAttn: Mr. J. Smith\r\n12 A Main Street\r\n"
                  "Sydney NSW 2000\r\nAustralia"},
        WorldCase{"JP", kEnglish, "1Mr.", "", "Ginza 4-chome", "6", "",
                  "104-0061", "Chuo-ku, Tokyo",
                  "Acme\r\nAttn: Mr. J. Smith\r\nGinza 4-chome 6\r\n"
                  "Chuo-ku, Tokyo\r\n104-0061\r\nJapan"},
        // The United Arab Emirates use no postcodes.
        WorldCase{"AE", kDutch, "1Mr.", "", "Sheikh Zayed Road", "1", "", "",
                  "Dubai",
                  "Acme\r\nAttn: Mr. J. Smith\r\n1 Sheikh Zayed Road\r\nDubai\r\n"
                  "Verenigde Arabische Emiraten"}));

// A section that exists wins, even one that lacks keys: the administrator's
// settings are never second-guessed.
using BuiltInFallbackTest = output_test::ComposerTest;

// WriteLayoutKey creates a DE section holding just the country name key; the layout then takes
// "Germania" from it, and AttentionText is empty instead of the table's German text.
TEST_F(BuiltInFallbackTest, ExistingSectionWinsOverTheTable) {
  WriteLayoutKey("DE", 1, "Germania");
  output::RecordCountry country(files_, kDutch, "DE");
  EXPECT_EQ(country.Layout().CountryName, "Germania");
  EXPECT_EQ(country.Layout().AttentionText, "");
}

}  // namespace
