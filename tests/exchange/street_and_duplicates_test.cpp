// Splitting street lines and the duplicate rule.

#include <gtest/gtest.h>

#include "exchange/duplicate_rule.h"
#include "exchange/street_split.h"

namespace {

// Checks SplitStreet against a table of street lines, each with the street, house number and
// addition it must give. It then checks the duplicate keys: OrganizationKey ignores case, accents,
// blanks and dots but not the house number, and SamePerson compares PrivatePersonKey values by
// last name and first name or initial.
TEST(StreetSplit, DutchAndBelgianForms) {
  struct Case {
    const char* line;
    const char* street;
    const char* number;
    const char* addition;
  };
  const Case cases[] = {
      {"Dorpsstraat 12 a", "Dorpsstraat", "12", "a"},
      {"Dorpsstraat 12a", "Dorpsstraat", "12", "a"},
      {"Kerklaan 7-II", "Kerklaan", "7", "II"},
      {"Postbus 123", "Postbus", "123", ""},
      {"Markt 5 bus 3", "Markt", "5", "bus 3"},
      {"Plein 1944 3", "Plein 1944", "3", ""},
      {"12 Main Street", "12 Main Street", "", ""},
      {"Zonder nummer", "Zonder nummer", "", ""},
      {"Laan 4 achter de kerk bij het plein", "Laan 4 achter de kerk bij het plein", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const exchange::StreetParts parts = exchange::SplitStreet(c.line);
    EXPECT_EQ(parts.street, c.street) << c.line;
    EXPECT_EQ(parts.number, c.number) << c.line;
    EXPECT_EQ(parts.addition, c.addition) << c.line;
  }
}

TEST(DuplicateRule, FoldsCaseAccentsAndBlanks) {
  using exchange::Fields;
  const Fields a = {{"o_name_1", "Café Noord B.V."}, {"o_pa_pc", "1234 AB"}, {"o_pa_n", "12"}};
  // Case, an accent, surrounding blanks, the dots and the postcode's space all fold away, so a and
  // b give the same key.
  const Fields b = {{"o_name_1", "  cafe noord bv "}, {"o_pa_pc", "1234ab"}, {"o_pa_n", "12"}};
  // c differs from a in the house number alone, and its key differs.
  const Fields c = {{"o_name_1", "Cafe Noord BV"}, {"o_pa_pc", "1234 AB"}, {"o_pa_n", "14"}};
  EXPECT_EQ(exchange::OrganizationKey(a), exchange::OrganizationKey(b));
  EXPECT_NE(exchange::OrganizationKey(a), exchange::OrganizationKey(c));

  const auto key = [](const char* ln, const char* fn, const char* init) {
    return exchange::PrivatePersonKey(
        {{"pp_ln", ln}, {"pp_fn", fn}, {"pp_init", init}, {"pp_pc", "1000 AA"}, {"pp_n", "1"}});
  };
  EXPECT_TRUE(exchange::SamePerson(key("Jansen", "Jan", ""), key("JANSEN", "jan", "")));
  // An initial matches the first name it begins, when one side has no first name.
  EXPECT_TRUE(exchange::SamePerson(key("Jansen", "Jan", ""), key("Jansen", "", "J.")));
  EXPECT_FALSE(exchange::SamePerson(key("Jansen", "Jan", ""), key("Jansen", "Joost", "")));
  // Last names differing by one letter are different persons.
  EXPECT_FALSE(exchange::SamePerson(key("Jansen", "Jan", ""), key("Janssen", "Jan", "")));
}

}  // namespace
