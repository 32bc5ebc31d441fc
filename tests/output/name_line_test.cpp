/*
 * Tests the contact name line: NameLineText builds it from a PersonName, a writing style, settings
 * and an attention text, and ComposeNameLine picks the person and the country from the current
 * records. Each NameCase carries a factory for the person and a lambda that changes the Dutch
 * defaults, so one parameterised test covers the formal, given-name and informal rules. The
 * expected lines show the gender digit dropped from the salutation, gender in lower case unless
 * its spelling is kept, titles placed or left out, and no line at all without a last name.
 */
#include "output/name_line.h"

#include <gtest/gtest.h>

#include <functional>

#include "composer_fixture.h"

namespace {

using output::AddressPage;
using output::PersonName;
using output::WritingStyle;
using output_test::ComposerTest;
using output_test::DutchDefaults;

// The salutation starts with a gender digit before the title; no expected line ever shows the
// digit.
PersonName Jansen() {
  PersonName name;
  name.salutation = "1De heer";
  name.initials = "J.";
  name.lastName = "Jansen";
  return name;
}

// Has a first name and a prefix but no initials, so the given-name cases can switch between the
// two.
PersonName DeVries() {
  PersonName name;
  name.salutation = "1De heer";
  name.firstName = "Jan";
  name.prefix = "de";
  name.lastName = "Vries";
  return name;
}

// settings is applied to a fresh copy of the Dutch defaults; an empty expected means NameLineText
// returns an empty string.
struct NameCase {
  const char* what;
  std::function<PersonName()> person;
  std::function<void(SharedSettings&)> settings;
  WritingStyle style;
  const char* attention;
  const char* expected;  // "" for no line
};

// Lets gtest name a failing case by its what text instead of printing the struct with its
// std::function members.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class NameLineTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameLineTest, ComposesLine) {
  const NameCase& c = GetParam();
  SharedSettings settings = DutchDefaults();
  // Each case changes its own copy, so no setting leaks into the next case.
  c.settings(settings);
  EXPECT_EQ(output::NameLineText(c.person(), c.style, settings, c.attention),
            c.expected);
}

// Leaves the defaults as they are.
auto Keep = [](SharedSettings&) {};

INSTANTIATE_TEST_SUITE_P(
    FormalDutch, NameLineTest,
    ::testing::Values(
        NameCase{"attention, spelling not kept", Jansen, Keep,
                 WritingStyle::Formal, "T.a.v.", "T.a.v. de heer J. Jansen"},
        NameCase{"attention, spelling kept", Jansen,
                 [](SharedSettings& s) { s.KeepGenderSpelling = true; },
                 WritingStyle::Formal, "T.a.v.", "T.a.v. De heer J. Jansen"},
        NameCase{"no attention", Jansen,
                 [](SharedSettings& s) { s.PlaceAttention = false; },
                 WritingStyle::Formal, "T.a.v.", "De heer J. Jansen"},
        NameCase{"no attention, gender lower case", Jansen,
                 [](SharedSettings& s) {
                   s.PlaceAttention = false;
                   // Lower case applies to the stored gender text, turning "De heer" into "de
                   // heer".
                   s.GenderLowercase = true;
                 },
                 WritingStyle::Formal, "T.a.v.", "de heer J. Jansen"},
        NameCase{"titles before and after",
                 [] {
                   PersonName n = Jansen();
                   n.titleBefore = "dr.";
                   // The title after is appended straight after the last name; its own ", " gives
                   // "Jansen, MBA".
                   n.titleAfter = ", MBA";
                   return n;
                 },
                 Keep, WritingStyle::Formal, "T.a.v.",
                 "T.a.v. de heer dr. J. Jansen, MBA"},
        NameCase{"title after glued on",
                 [] {
                   PersonName n = Jansen();
                   // Without a leading blank the title is glued on: "JansenMBA".
                   n.titleAfter = "MBA";
                   return n;
                 },
                 Keep, WritingStyle::Formal, "T.a.v.",
                 "T.a.v. de heer J. JansenMBA"},
        NameCase{"capitals", Jansen,
                 [](SharedSettings& s) { s.CapsContact = true; },
                 WritingStyle::Formal, "T.a.v.", "T.A.V. DE HEER J. JANSEN"},
        NameCase{"lower case and kept spelling: kept", Jansen,
                 [](SharedSettings& s) {
                   s.PlaceAttention = false;
                   s.GenderLowercase = true;
                   // Kept spelling wins over lower case, so the stored "De heer" stays.
                   s.KeepGenderSpelling = true;
                 },
                 WritingStyle::Formal, "T.a.v.", "De heer J. Jansen"},
        NameCase{"no gender, no titles",
                 [] {
                   PersonName n = Jansen();
                   n.titleBefore = "dr.";
                   n.titleAfter = " MBA";
                   return n;
                 },
                 [](SharedSettings& s) {
                   s.PlaceGender = false;
                   // Both flags drop their parts although the person has a gender and two titles.
                   s.PlaceTitles = false;
                 },
                 WritingStyle::Formal, "T.a.v.", "T.a.v. J. Jansen"},
        NameCase{"salutation of only the digit",
                 [] {
                   PersonName n = Jansen();
                   // Only the digit leaves no gender text, so the line goes from the attention
                   // straight to the initials.
                   n.salutation = "1";
                   return n;
                 },
                 Keep, WritingStyle::Formal, "T.a.v.", "T.a.v. J. Jansen"},
        NameCase{"empty attention (country without a section)", Jansen, Keep,
                 WritingStyle::Formal, "", "De heer J. Jansen"},
        NameCase{"no last name: no line",
                 [] {
                   PersonName n = Jansen();
                   n.lastName = "";
                   // A prefix alone does not count as a last name: still no line.
                   n.prefix = "van";
                   return n;
                 },
                 Keep, WritingStyle::Formal, "T.a.v.", ""},
        NameCase{"leading blanks of the first element go, later ones stay",
                 [] {
                   PersonName n = Jansen();
                   n.salutation = "";
                   n.initials = "  J.";
                   // The blanks before "J." go because it opens the line; the blank before
                   // "Jansen" stays, giving "J." + " " + " Jansen", two spaces.
                   n.lastName = " Jansen";
                   return n;
                 },
                 [](SharedSettings& s) { s.PlaceAttention = false; },
                 WritingStyle::Formal, "T.a.v.", "J.  Jansen"},
        NameCase{"title after with only the last name",
                 [] {
                   PersonName n;
                   n.lastName = "Jansen";
                   // With only a last name, the title's own leading blank separates it: "Jansen
                   // jr.".
                   n.titleAfter = " jr.";
                   return n;
                 },
                 [](SharedSettings& s) { s.PlaceAttention = false; },
                 WritingStyle::Formal, "", "Jansen jr."},
        NameCase{"capitals leave accented letters",
                 [] {
                   PersonName n = Jansen();
                   // The two escaped bytes form one accented letter in UTF-8; the expected line
                   // shows capitals change only the plain letters around them.
                   n.lastName = "M\xC3\xBCller";
                   return n;
                 },
                 [](SharedSettings& s) { s.CapsContact = true; },
                 WritingStyle::Formal, "T.a.v.",
                 "T.A.V. DE HEER J. M\xC3\xBCLLER"}));

INSTANTIATE_TEST_SUITE_P(
    GivenName, NameLineTest,
    ::testing::Values(
        NameCase{"initials preferred",
                 [] {
                   PersonName n = DeVries();
                   // Initials and first name are both set; by default the initials win.
                   n.initials = "J.";
                   return n;
                 },
                 Keep, WritingStyle::Informal, "", "J. de Vries"},
        NameCase{"first name preferred",
                 [] {
                   PersonName n = DeVries();
                   n.initials = "J.";
                   return n;
                 },
                 [](SharedSettings& s) { s.FirstNameForInitials = true; },
                 WritingStyle::Informal, "", "Jan de Vries"},
        NameCase{"first name preferred but empty: initials",
                 [] {
                   PersonName n = DeVries();
                   // The preferred first name is empty, so the initials are used after all.
                   n.firstName = "";
                   n.initials = "J.";
                   return n;
                 },
                 [](SharedSettings& s) { s.FirstNameForInitials = true; },
                 WritingStyle::Informal, "", "J. de Vries"},
        NameCase{"initials preferred but empty: first name", DeVries, Keep,
                 WritingStyle::Informal, "", "Jan de Vries"}));

INSTANTIATE_TEST_SUITE_P(
    Informal, NameLineTest,
    ::testing::Values(
        NameCase{"no gender, no attention, no titles",
                 [] {
                   PersonName n = DeVries();
                   n.titleBefore = "dr.";
                   n.titleAfter = ", MBA";
                   // Informal drops gender, attention and titles although all three are given.
                   return n;
                 },
                 Keep, WritingStyle::Informal, "T.a.v.", "Jan de Vries"},
        NameCase{"gender when informal, as stored", DeVries,
                 [](SharedSettings& s) { s.GenderWhenInformal = true; },
                 WritingStyle::Informal, "T.a.v.", "De heer Jan de Vries"},
        NameCase{"gender when informal, lower case", DeVries,
                 [](SharedSettings& s) {
                   // GenderWhenInformal brings the gender back in the informal style; the
                   // attention still stays out.
                   s.GenderWhenInformal = true;
                   s.GenderLowercase = true;
                 },
                 WritingStyle::Informal, "", "de heer Jan de Vries"},
        NameCase{"gender when informal, lower case but kept", DeVries,
                 [](SharedSettings& s) {
                   s.GenderWhenInformal = true;
                   s.GenderLowercase = true;
                   s.KeepGenderSpelling = true;
                 },
                 WritingStyle::Informal, "", "De heer Jan de Vries"},
        NameCase{"only a salutation is no line",
                 [] {
                   PersonName n;
                   n.salutation = "1De heer";
                   // No last name: even with gender switched on nothing is composed.
                   return n;
                 },
                 [](SharedSettings& s) { s.GenderWhenInformal = true; },
                 WritingStyle::Informal, "", ""}));

// Through the records: the page picks the person and the country whose
// attention text is used; the text-only form leaves the text alone when
// there is no line.
class ComposeNameLineTest : public ComposerTest {};

// The organization page takes the contact's c_ fields and the organization's country o_c; the
// private page takes the pp_ fields and the person's own pp_c.
TEST_F(ComposeNameLineTest, PagePicksPersonAndCountry) {
  output::FieldMapRecord organization{{"o_id", "{O}"}, {"o_c", "NL"}};
  // The trailing blanks of the stored fields do not reach the line.
  output::FieldMapRecord contact{{"c_id", "{C}"},
                                 {"c_greet", "1De heer                "},
                                 {"c_init", "J."},
                                 {"c_ln", "Jansen   "}};
  output::FieldMapRecord person{{"pp_id", "{P}"},
                                {"pp_greet", "2Mrs."},
                                {"pp_fn", "Ann"},
                                {"pp_ln", "Smith"},
                                {"pp_c", "AU"}};
  output::CurrentRecords records{&organization, &contact, &person};

  // A preset text shows whether the call writes to it.
  std::string text = "untouched";
  ASSERT_TRUE(output::ComposeNameLine(records, AddressPage::Organizations,
                                      WritingStyle::Formal, Context(), text));
  // The NL attention "T.a.v." with the gender in lower case by default.
  EXPECT_EQ(text, "T.a.v. de heer J. Jansen");

  // KeepGenderSpelling stays on for the rest of the test, so "Mrs." and later "De heer" are kept
  // as stored.
  settings_.KeepGenderSpelling = true;
  ASSERT_TRUE(output::ComposeNameLine(records, AddressPage::PrivatePersons,
                                      WritingStyle::Formal, Context(), text));
  EXPECT_EQ(text, "Attn: Mrs. Ann Smith");

  organization.Set("o_c", "XX");  // no section: no attention text
  ASSERT_TRUE(output::ComposeNameLine(records, AddressPage::Organizations,
                                      WritingStyle::Formal, Context(), text));
  // Without an attention text the gender opens the line.
  EXPECT_EQ(text, "De heer J. Jansen");

  // A last name of only blanks counts as none: false comes back and the text is left as it was.
  contact.Set("c_ln", "   ");
  text = "untouched";
  EXPECT_FALSE(output::ComposeNameLine(records, AddressPage::Organizations,
                                       WritingStyle::Formal, Context(), text));
  EXPECT_EQ(text, "untouched");
}

// The block form appends the line and then blank lines for SpacingContact; with 2 the block ends
// in two CRLF pairs.
TEST_F(ComposeNameLineTest, BlockFormAddsSpacingContact) {
  output::FieldMapRecord person{{"pp_ln", "Smith"}, {"pp_c", "AU"}};
  // Only the person record is present; the organization and contact slots are null for the private
  // page.
  output::CurrentRecords records{nullptr, nullptr, &person};
  settings_.SpacingContact = 2;
  // The country is built for "AU" under the Dutch language, and its attention is still "Attn:".
  output::RecordCountry country(files_, kDutch, "AU");
  output::AddressBlock block;
  output::ComposeNameLine(records, AddressPage::PrivatePersons,
                          WritingStyle::Formal, settings_, country, block);
  EXPECT_EQ(block.Text(), "Attn: Smith\r\n\r\n");

  // No last name: the block stays empty and no spacing lines are added either.
  output::FieldMapRecord nobody{{"pp_fn", "Ann"}};
  output::AddressBlock empty;
  output::ComposeNameLine(output::CurrentRecords{nullptr, nullptr, &nobody},
                          AddressPage::PrivatePersons, WritingStyle::Formal,
                          settings_, country, empty);
  EXPECT_EQ(empty.Text(), "");
}

}  // namespace
