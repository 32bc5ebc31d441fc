// Whole compositions: which elements the page, option and placement bring
// in, in which order, and what the ComposedAddress keeps.

#include "output/address_composer.h"

#include <gtest/gtest.h>

#include "composer_fixture.h"
#include "output/address_options.h"

namespace {

using output::AddressChoices;
using output::AddressPage;
using output::ComposedAddress;
using output::ContactPlacement;
using output::FieldMapRecord;
using output::WritingStyle;

// Composes from three records that each test may change before calling Compose, together with
// settings_ and layout files from the ComposerTest base.
class SetExampleTest : public output_test::ComposerTest {
 protected:
  // Defaults are a placed contact, the formal style and Dutch; option picks which address the page
  // uses.
  output::AddressExample Compose(AddressPage page, int option,
                                 ContactPlacement placement =
                                     ContactPlacement::Place,
                                 WritingStyle style = WritingStyle::Formal,
                                 int language = kDutch) {
    return output::SetExample(Records(), page,
                              AddressChoices{option, placement, style},
                              Context(language));
  }
  // The records are held by pointer, so Set calls made in a test show up in the next composition.
  output::CurrentRecords Records() {
    return output::CurrentRecords{&organization_, &contact_, &person_};
  }

  // Option 0 reads the o_pa_ fields and option 1 the o_ma_ fields, as the expected texts of
  // DutchDefaultBlock and DepartmentLine show.
  FieldMapRecord organization_{
      {"o_id", "{11111111-0000-0000-0000-000000000001}"},
      {"o_name_1", "Jansen BV"},
      {"o_pa_s", "Hoofdstraat"},
      {"o_pa_n", "12"},
      {"o_pa_a", "A"},
      {"o_pa_pc", "1234 AB"},
      {"o_pa_pl", "Amsterdam"},
      {"o_ma_s", "Postbus"},
      {"o_ma_n", "100"},
      {"o_ma_pc", "1000 AA"},
      {"o_ma_pl", "Amsterdam"},
      {"o_c", "NL"}};
  // The contact's own c_pd_ fields are composed only through option 3.
  FieldMapRecord contact_{{"c_id", "{22222222-0000-0000-0000-000000000002}"},
                          {"c_greet", "1De heer"},
                          {"c_init", "J."},
                          {"c_ln", "Jansen"},
                          {"c_pd_s", "Dorpsweg"},
                          {"c_pd_n", "3"},
                          {"c_pd_pc", "2345 BC"},
                          {"c_pd_pl", "Haarlem"}};
  // Read only on the PrivatePersons page, through option 4.
  FieldMapRecord person_{{"pp_id", "{33333333-0000-0000-0000-000000000003}"},
                         {"pp_greet", "2Mevrouw"},
                         {"pp_init", "A."},
                         {"pp_mn", "de"},
                         {"pp_ln", "Vries"},
                         {"pp_s", "Kerkstraat"},
                         {"pp_n", "7"},
                         {"pp_pc", "3456 CD"},
                         {"pp_pl", "Utrecht"},
                         {"pp_c", "NL"}};
};

// The Dutch layout writes number and addition as "12A" and puts two spaces between postcode and
// city; ComposedAddress keeps the parts separate.
TEST_F(SetExampleTest, DutchDefaultBlock) {
  const auto example = Compose(AddressPage::Organizations, 0);
  EXPECT_EQ(example.text,
            "Jansen BV\r\n"
            "T.a.v. de heer J. Jansen\r\n"
            "Hoofdstraat 12A\r\n"
            "1234 AB  Amsterdam");
  EXPECT_EQ(example.address,
            (ComposedAddress{"NL", "Hoofdstraat", "12", "A", "1234 AB"}));
}

// Trailing blanks in the country code are trimmed ("BE   " becomes "BE"), and the country line
// comes after the city.
TEST_F(SetExampleTest, ForeignCountryAddsItsName) {
  WriteLayoutKey("BE", 1, "Belgium");
  organization_.Set("o_c", "BE   ");
  const auto example = Compose(AddressPage::Organizations, 0);
  EXPECT_EQ(example.text,
            "Jansen BV\r\n"
            "De heer J. Jansen\r\n"  // [BE] has no attention text
            "Hoofdstraat 12 A\r\n"
            "1234 AB Amsterdam\r\n"
            "Belgium");
  EXPECT_EQ(example.address.countryCode, "BE");
}

// Without a layout section for the code, the language picks the defaults: English puts the number
// before the street and the postcode after the city.
TEST_F(SetExampleTest, CountryWithoutSectionFollowsLanguage) {
  organization_.Set("o_c", "XX");
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nDe heer J. Jansen\r\nHoofdstraat 12 A\r\n"
            "1234 AB Amsterdam");
  EXPECT_EQ(Compose(AddressPage::Organizations, 0, ContactPlacement::Place,
                    WritingStyle::Formal, kEnglish)
                .text,
            "Jansen BV\r\nDe heer J. Jansen\r\n12 A Hoofdstraat\r\n"
            "Amsterdam 1234 AB");
}

// SpacingCompany adds one empty line after the organization names, and CapsCompany applies to both
// names.
TEST_F(SetExampleTest, OrganizationNamesAndTheirSpacing) {
  organization_.Set("o_name_2", "Afdeling Noord");
  settings_.SpacingCompany = 1;
  settings_.CapsCompany = true;
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "JANSEN BV\r\nAFDELING NOORD\r\n\r\nT.a.v. de heer J. Jansen\r\n"
            "Hoofdstraat 12A\r\n1234 AB  Amsterdam");

  // A blank first name drops both organization lines and their spacing, even though o_name_2 is
  // still set.
  organization_.Set("o_name_1", "   ");
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "T.a.v. de heer J. Jansen\r\nHoofdstraat 12A\r\n1234 AB  Amsterdam");
}

// By default the department is prefixed with "Afdeling " and followed by its spacing.
TEST_F(SetExampleTest, DepartmentLine) {
  contact_.Set("c_dep", "Inkoop");
  settings_.SpacingDepartment = 1;
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nAfdeling Inkoop\r\n\r\nT.a.v. de heer J. Jansen\r\n"
            "Hoofdstraat 12A\r\n1234 AB  Amsterdam");

  settings_.CapsDepartment = true;
  // Without the prefix only the capitalized department remains; option 1 switches to the o_ma_
  // address.
  settings_.DepartmentPrefix = false;
  EXPECT_EQ(Compose(AddressPage::Organizations, 1).text,
            "Jansen BV\r\nINKOOP\r\n\r\nT.a.v. de heer J. Jansen\r\n"
            "Postbus 100\r\n1000 AA  Amsterdam");

  settings_.DepartmentPrefix = true;
  organization_.Set("o_c", "");  // no country: no prefix, no attention
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nINKOOP\r\n\r\nDe heer J. Jansen\r\n"
            "Hoofdstraat 12 A\r\n1234 AB Amsterdam");

  // With PlaceDepartment off the department line disappears, and option 2 here yields no address
  // lines.
  settings_.PlaceDepartment = false;
  EXPECT_EQ(Compose(AddressPage::Organizations, 2).text,
            "Jansen BV\r\nDe heer J. Jansen");
}

TEST_F(SetExampleTest, ContactPlacement) {
  // Not placed: organization and address lines only.
  contact_.Set("c_dep", "Inkoop");
  EXPECT_EQ(Compose(AddressPage::Organizations, 0,
                    ContactPlacement::DoNotPlace)
                .text,
            "Jansen BV\r\nHoofdstraat 12A\r\n1234 AB  Amsterdam");
  // The contact's private address names the contact anyway, without the
  // organization and department, in the organization's country.
  const auto privateAddress =
      Compose(AddressPage::Organizations, 3, ContactPlacement::DoNotPlace);
  EXPECT_EQ(privateAddress.text,
            "T.a.v. de heer J. Jansen\r\nDorpsweg 3\r\n2345 BC  Haarlem");
  // The private address still takes the organization's country code, NL.
  EXPECT_EQ(privateAddress.address,
            (ComposedAddress{"NL", "Dorpsweg", "3", "", "2345 BC"}));
}

// An empty record counts as no current contact.
TEST_F(SetExampleTest, NoCurrentContactNoNameLine) {
  contact_ = FieldMapRecord{};
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nHoofdstraat 12A\r\n1234 AB  Amsterdam");
  // Option 3 without a contact: nothing at all.
  const auto example = Compose(AddressPage::Organizations, 3);
  EXPECT_EQ(example.text, "");
  EXPECT_EQ(example.address, ComposedAddress{});
}

TEST_F(SetExampleTest, UnavailableOptionHasNoAddressLines) {
  // Back from the private-persons page option 0 is chosen even when the
  // organization has no physical address.
  organization_.Set("o_pa_s", "");
  const auto state = output::InitializeAddressOptions(
      Records(), AddressPage::Organizations, output::kPrivatePersonAddress,
      true);
  ASSERT_EQ(state.option, 0);
  const auto example = Compose(AddressPage::Organizations, state.option);
  EXPECT_EQ(example.text, "Jansen BV\r\nT.a.v. de heer J. Jansen");
  // With no address lines composed, the ComposedAddress stays empty.
  EXPECT_EQ(example.address, ComposedAddress{});
}

// SpacingContact puts one empty line after the name line; the informal style drops the "T.a.v."
// and greeting part.
TEST_F(SetExampleTest, PrivatePerson) {
  settings_.SpacingContact = 1;
  const auto example = Compose(AddressPage::PrivatePersons, 4);
  EXPECT_EQ(example.text,
            "T.a.v. mevrouw A. de Vries\r\n\r\nKerkstraat 7\r\n"
            "3456 CD  Utrecht");
  EXPECT_EQ(example.address,
            (ComposedAddress{"NL", "Kerkstraat", "7", "", "3456 CD"}));

  EXPECT_EQ(Compose(AddressPage::PrivatePersons, 4,
                    ContactPlacement::Place, WritingStyle::Informal)
                .text,
            "A. de Vries\r\n\r\nKerkstraat 7\r\n3456 CD  Utrecht");

  // Without a street only the name line is left.
  person_.Set("pp_s", "");
  // The contact's spacing line is still written even though no address line follows.
  EXPECT_EQ(Compose(AddressPage::PrivatePersons, 4).text,
            "T.a.v. mevrouw A. de Vries\r\n");
}

// Each option belongs to one page, so options of the other page, and kNoOption, compose nothing.
TEST_F(SetExampleTest, OptionsOfTheOtherPageComposeNothing) {
  EXPECT_EQ(Compose(AddressPage::PrivatePersons, 0).text, "");
  EXPECT_EQ(Compose(AddressPage::Organizations, 4).text, "");
  EXPECT_EQ(Compose(AddressPage::Organizations, output::kNoOption).text, "");
}

// Every capitals setting upper-cases only ASCII letters. The postcode is upper-cased in
// ComposedAddress too, and AlwaysPlaceCountry adds a country line even for NL.
TEST_F(SetExampleTest, AllCapitalsKeepAccentedLetters) {
  settings_.CapsCompany = settings_.CapsContact = settings_.CapsStreet = true;
  settings_.CapsPostcode = settings_.CapsCity = settings_.CapsCountry = true;
  settings_.AlwaysPlaceCountry = true;
  organization_.Set("o_name_1", "Caf\xC3\xA9 Ren\xC3\xA9");
  organization_.Set("o_pa_pl", "\xC3\x89" "cluse s\xC3\xBC" "d");
  organization_.Set("o_pa_pc", "1234 ab");
  const auto example = Compose(AddressPage::Organizations, 0);
  EXPECT_EQ(example.text,
            "CAF\xC3\xA9 REN\xC3\xA9\r\nT.A.V. DE HEER J. JANSEN\r\n"
            "HOOFDSTRAAT 12A\r\n1234 AB  \xC3\x89" "CLUSE S\xC3\xBC" "D\r\n"
            "NETHERLANDS");
  EXPECT_EQ(example.address.postcode, "1234 AB");
}

// Layout keys written between compositions take effect in the next Compose, so nothing is cached
// across calls.
TEST_F(SetExampleTest, EveryCompositionReadsTheLayoutAgain) {
  settings_.AlwaysPlaceCountry = true;
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nT.a.v. de heer J. Jansen\r\nHoofdstraat 12A\r\n"
            "1234 AB  Amsterdam\r\nNetherlands");
  WriteLayoutKey("NL", 1, "Nederland");
  WriteLayoutKey("NL", 9, "Attentie");
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nAttentie de heer J. Jansen\r\nHoofdstraat 12A\r\n"
            "1234 AB  Amsterdam\r\nNederland");
}

// SpacingCountry adds its empty lines after the country line, at the very end of the text.
TEST_F(SetExampleTest, CountryLineLastWithSpacing) {
  WriteLayoutKey("BE", 1, "Belgium");
  organization_.Set("o_c", "BE");
  settings_.SpacingCountry = 2;
  const std::string text = Compose(AddressPage::Organizations, 0).text;
  EXPECT_TRUE(text.ends_with("Amsterdam\r\nBelgium\r\n\r\n")) << text;
}

TEST_F(SetExampleTest, UnreadableLayoutFileFallsBackToDefaults) {
  // Replacing the layout file with a directory makes reading it fail.
  std::filesystem::remove(files_.System02());
  std::filesystem::create_directory(files_.System02());  // not a file
  // It reads as a file without sections: a code of the built-in country
  // table gets the table's layout, any other code the language's defaults.
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nT.a.v. de heer J. Jansen\r\nHoofdstraat 12A\r\n"
            "1234 AB  Amsterdam");
  organization_.Set("o_c", "XX");
  EXPECT_EQ(Compose(AddressPage::Organizations, 0).text,
            "Jansen BV\r\nDe heer J. Jansen\r\nHoofdstraat 12 A\r\n"
            "1234 AB Amsterdam");
}

}  // namespace
