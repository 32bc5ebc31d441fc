// The street, postcode, city and country lines for every position of the
// house number and the postcode, with the spaces counts, the country-line
// rules, capitals and empty lines.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "composer_fixture.h"
#include "output/address_composer.h"

namespace {

using output::AddressFields;
using output_test::ComposerTest;
using output_test::LayoutKeys;

// Fields run street, house number, addition, postcode, city, as the expected texts show; with the
// Dutch layout they give "Hoofdstraat 12A" and "1234 AB  Amsterdam".
AddressFields Amsterdam() {
  return AddressFields{"Hoofdstraat", "12", "A", "1234 AB", "Amsterdam"};
}
// The same five fields with a four-digit postcode, used with the Australian layout, which puts the
// number before the street and the postcode after the city.
AddressFields Sydney() {
  return AddressFields{"Main Street", "12", "A", "2000", "Sydney"};
}

// Starts from the Netherlands layout but renames it "Testland", so a case written as section "ZZ"
// is foreign and its country line shows. The change then adjusts single keys; for example,
// afterStreet "3" turns "Hoofdstraat 12A" into "Hoofdstraat   12A".
LayoutKeys Dutch(std::function<void(LayoutKeys&)> change) {
  LayoutKeys keys = output_test::kNetherlands;
  keys.name = "Testland";
  change(keys);
  return keys;
}

// Every key but the name stays empty, and WriteLayout leaves empty values out. The composer
// therefore sees a section holding only key 1 and falls back to its default for each other key.
LayoutKeys NameOnly(const char* name) {
  LayoutKeys keys{};
  keys.name = name;
  return keys;
}

// One row: code is the country code handed to RecordCountry, settings adjusts the fixture's Dutch
// defaults, language picks kDutch or kEnglish, and expected is the whole block text with "\r\n"
// between lines.
struct LinesCase {
  const char* what;
  const char* code;
  std::optional<LayoutKeys> layout;  // written as section "ZZ" when given
  AddressFields fields;
  std::function<void(SharedSettings&)> settings;
  int language;
  const char* expected;
};

// Lets gtest name a failing row by its description instead of dumping the struct's bytes.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.what; }

// Leaves the settings as DutchDefaults wrote them, with DefaultCountry "NL".
auto Keep = [](SharedSettings&) {};

class AddressLinesTest : public ComposerTest,
                         public ::testing::WithParamInterface<LinesCase> {};

TEST_P(AddressLinesTest, LaysOutAddress) {
  const LinesCase& c = GetParam();
  // The "ZZ" section is written to system02.ini before the RecordCountry is built from files_, and
  // the settings are changed before the lines are laid out.
  if (c.layout) WriteLayout("ZZ", *c.layout);
  c.settings(settings_);
  output::RecordCountry country(files_, c.language, c.code);
  output::AddressBlock block;
  output::ComposedAddress address;
  output::AddAddressLines(c.fields, settings_, country, block, address);
  EXPECT_EQ(block.Text(), c.expected);
}

// Key 2 places the house number: "0" after the street, "1" before it, and any other value drops
// the street line. Key 3 places the postcode: "0" before the city, "1" after it, "2" on its own
// line below the city, "3" below the country, and any other value leaves only the street line.
// With an empty number the addition is glued straight to the street, "Hoofdstraatbis". "NL" equals
// DefaultCountry and gets no country line, while "AU" gets "Australia".
INSTANTIATE_TEST_SUITE_P(
    Positions, AddressLinesTest,
    ::testing::Values(
        LinesCase{"Dutch layout", "NL", {}, Amsterdam(), Keep, kDutch,
                  "Hoofdstraat 12A\r\n1234 AB  Amsterdam"},
        LinesCase{"Australian layout abroad", "AU", {}, Sydney(), Keep, kDutch,
                  "12 A Main Street\r\nSydney 2000\r\nAustralia"},
        LinesCase{"number before street, no addition", "AU", {},
                  AddressFields{"Main Street", "12", "", "2000", "Sydney"},
                  Keep, kDutch, "12 Main Street\r\nSydney 2000\r\nAustralia"},
        LinesCase{"number before street, addition only", "AU", {},
                  AddressFields{"Main Street", "", "A", "2000", "Sydney"},
                  Keep, kDutch, "A Main Street\r\nSydney 2000\r\nAustralia"},
        LinesCase{"number after street, addition glued without number", "NL",
                  {}, AddressFields{"Hoofdstraat", "", "bis", "1234 AB", "Amsterdam"},
                  Keep, kDutch, "Hoofdstraatbis\r\n1234 AB  Amsterdam"},
        LinesCase{"spaces counts after street and number", "ZZ",
                  Dutch([](LayoutKeys& k) {
                    // Three spaces after the street and two after the number: "Hoofdstraat", three
                    // spaces, "12", two spaces, "A".
                    k.afterStreet = "3";
                    k.afterNumber = "2";
                  }),
                  Amsterdam(), Keep, kDutch,
                  "Hoofdstraat   12  A\r\n1234 AB  Amsterdam\r\nTestland"},
        LinesCase{"negative spaces count writes none", "ZZ",
                  Dutch([](LayoutKeys& k) {
                    // Negative counts are read as zero spaces, so the street runs into the number
                    // and the postcode into the city.
                    k.afterStreet = "-4";
                    k.afterPostcode = "-1";
                  }),
                  Amsterdam(), Keep, kDutch,
                  "Hoofdstraat12A\r\n1234 ABAmsterdam\r\nTestland"},
        LinesCase{"unknown house-number position: no street line", "ZZ",
                  Dutch([](LayoutKeys& k) { k.houseNumber = "5"; }),
                  Amsterdam(), Keep, kDutch, "1234 AB  Amsterdam\r\nTestland"},
        LinesCase{"postcode below the city", "ZZ",
                  Dutch([](LayoutKeys& k) { k.postcode = "2"; }), Amsterdam(),
                  Keep, kDutch,
                  "Hoofdstraat 12A\r\nAmsterdam\r\n1234 AB\r\nTestland"},
        LinesCase{"postcode below the country", "ZZ",
                  Dutch([](LayoutKeys& k) { k.postcode = "3"; }), Amsterdam(),
                  Keep, kDutch,
                  "Hoofdstraat 12A\r\nAmsterdam\r\nTestland\r\n1234 AB"},
        LinesCase{"unknown postcode position: street only", "ZZ",
                  Dutch([](LayoutKeys& k) { k.postcode = "9"; }), Amsterdam(),
                  Keep, kDutch, "Hoofdstraat 12A"},
        LinesCase{"postcode after the city with spaces", "ZZ",
                  Dutch([](LayoutKeys& k) {
                    // Postcode after the city, with afterCity putting three spaces between them:
                    // "Amsterdam   1234 AB".
                    k.postcode = "1";
                    k.afterCity = "3";
                  }),
                  Amsterdam(), Keep, kDutch,
                  "Hoofdstraat 12A\r\nAmsterdam   1234 AB\r\nTestland"}));

// Without a section the layout follows the language: Dutch puts the number after the street and
// the postcode before the city, and English uses the reverse order, both with single spaces. An
// empty code behaves like an unknown one. The code is upper-cased before it is compared with
// DefaultCountry, so "nl" gets no country line. AlwaysPlaceCountry adds a line even for the
// default country, and a foreign section with an empty name adds none.
INSTANTIATE_TEST_SUITE_P(
    Countries, AddressLinesTest,
    ::testing::Values(
        LinesCase{"section with only a name takes the defaults per key",
                  "ZZ", NameOnly("Belgium"), Amsterdam(), Keep, kDutch,
                  "Hoofdstraat 12 A\r\n1234 AB Amsterdam\r\nBelgium"},
        LinesCase{"code without a section, Dutch", "XX", {}, Amsterdam(), Keep,
                  kDutch, "Hoofdstraat 12 A\r\n1234 AB Amsterdam"},
        LinesCase{"code without a section, English", "XX", {}, Amsterdam(),
                  Keep, kEnglish, "12 A Hoofdstraat\r\nAmsterdam 1234 AB"},
        LinesCase{"empty code, English", "", {}, Amsterdam(), Keep, kEnglish,
                  "12 A Hoofdstraat\r\nAmsterdam 1234 AB"},
        LinesCase{"default country compared upper-cased", "nl", {}, Amsterdam(),
                  Keep, kDutch, "Hoofdstraat 12A\r\n1234 AB  Amsterdam"},
        LinesCase{"default country always placed", "NL", {}, Amsterdam(),
                  [](SharedSettings& s) { s.AlwaysPlaceCountry = true; },
                  kDutch,
                  "Hoofdstraat 12A\r\n1234 AB  Amsterdam\r\nNetherlands"},
        LinesCase{"foreign country with an empty name: no line", "ZZ",
                  Dutch([](LayoutKeys& k) { k.name = ""; }), Amsterdam(), Keep,
                  kDutch, "Hoofdstraat 12A\r\n1234 AB  Amsterdam"}));

// Capitals touch only ASCII a to z, so multi-byte UTF-8 letters stay as they are. Each Spacing
// setting adds that many empty lines after its element's line. When postcode and city share a
// line, that line takes the larger of the two values.
INSTANTIATE_TEST_SUITE_P(
    CapitalsAndSpacing, AddressLinesTest,
    ::testing::Values(
        LinesCase{"capitals change only a to z", "ZZ",
                  Dutch([](LayoutKeys& k) { k.name = "Suisse r\xC3\xA9gion"; }),
                  AddressFields{"Bahnhofstra\xC3\x9F" "e", "1", "b", "ch-8001",
                                "Z\xC3\xBCrich"},
                  [](SharedSettings& s) {
                    // All four capitals settings are on, yet only ASCII letters change; for
                    // example, "ch-8001" becomes "CH-8001".
                    s.CapsStreet = s.CapsPostcode = s.CapsCity = true;
                    s.CapsCountry = true;
                  },
                  kDutch,
                  "BAHNHOFSTRA\xC3\x9F" "E 1B\r\nCH-8001  Z\xC3\xBCRICH\r\n"
                  "SUISSE R\xC3\xA9GION"},
        LinesCase{"joint line takes the larger spacing", "NL", {}, Amsterdam(),
                  [](SharedSettings& s) {
                    // Postcode 1 and city 2 on the shared line give two trailing empty lines, not
                    // three.
                    s.SpacingPostcode = 1;
                    s.SpacingCity = 2;
                  },
                  kDutch, "Hoofdstraat 12A\r\n1234 AB  Amsterdam\r\n\r\n"},
        LinesCase{"postcode alone with its own spacing", "NL", {},
                  AddressFields{"Hoofdstraat", "12", "", "1234 AB", ""},
                  [](SharedSettings& s) {
                    // The city is empty, so the postcode's own spacing of 1 applies.
                    s.SpacingPostcode = 1;
                    s.SpacingCity = 2;
                  },
                  kDutch, "Hoofdstraat 12\r\n1234 AB\r\n"},
        LinesCase{"city alone with its own spacing", "AU", {},
                  AddressFields{"Main Street", "", "", "", "Sydney"},
                  [](SharedSettings& s) {
                    // Only the city stands on the postcode-and-city line, so its spacing of 2 puts
                    // two empty lines before "Australia".
                    s.SpacingPostcode = 1;
                    s.SpacingCity = 2;
                  },
                  kDutch, "Main Street\r\nSydney\r\n\r\n\r\nAustralia"},
        LinesCase{"street spacing and country spacing last", "ZZ",
                  NameOnly("Belgium"), Amsterdam(),
                  [](SharedSettings& s) {
                    // One empty line follows the street line and two follow the country, which is
                    // the last line, so the block ends with them.
                    s.SpacingStreet = 1;
                    s.SpacingCountry = 2;
                  },
                  kDutch,
                  "Hoofdstraat 12 A\r\n\r\n1234 AB Amsterdam\r\nBelgium\r\n\r\n"},
        LinesCase{"separate lines with their own spacings", "ZZ",
                  Dutch([](LayoutKeys& k) { k.postcode = "3"; }), Amsterdam(),
                  [](SharedSettings& s) {
                    // With the postcode below the country, each element has its own line: one
                    // empty line after the city, two after the country and three after the
                    // postcode.
                    s.SpacingCity = 1;
                    s.SpacingCountry = 2;
                    s.SpacingPostcode = 3;
                  },
                  kDutch,
                  "Hoofdstraat 12A\r\nAmsterdam\r\n\r\nTestland\r\n\r\n\r\n"
                  "1234 AB\r\n\r\n\r\n"},
        LinesCase{"absent elements write no empty lines", "ZZ",
                  Dutch([](LayoutKeys& k) {
                    k.postcode = "2";
                    k.name = "";
                  }),
                  AddressFields{"Hoofdstraat", "", "", "", "Amsterdam"},
                  [](SharedSettings& s) {
                    // Postcode and country name are empty, so their spacings of 3 and 4 add
                    // nothing.
                    s.SpacingPostcode = 3;
                    s.SpacingCountry = 4;
                  },
                  kDutch, "Hoofdstraat\r\nAmsterdam"}));

// The ComposedAddress keeps code, street, number and addition as given, including lower-case "nl"
// and "a"; CapsPostcode capitalises only its postcode. CapsStreet capitalises the block's whole
// street line, addition included, while the city stays as it is.
TEST_F(ComposerTest, ComposedAddressKeepsStoredPartsAndCapitalPostcode) {
  settings_.CapsPostcode = true;
  settings_.CapsStreet = true;
  output::RecordCountry country(files_, kDutch, "nl");
  output::AddressBlock block;
  output::ComposedAddress address;
  output::AddAddressLines(
      AddressFields{"Hoofdstraat", "12-14", "a", "1234 ab", "Amsterdam"},
      settings_, country, block, address);
  EXPECT_EQ(address, (output::ComposedAddress{"nl", "Hoofdstraat", "12-14",
                                              "a", "1234 AB"}));
  EXPECT_EQ(block.Text(), "HOOFDSTRAAT 12-14A\r\n1234 AB  Amsterdam");
}

}  // namespace
