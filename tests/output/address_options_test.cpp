/*
 * Checks which of five address options InitializeAddressOptions picks, which options it marks
 * available and which controls it enables. Options 0 to 2 take their street from the organization
 * record, 3 from the contact and 4 from the private person. Each case fills those street fields,
 * sets id fields, then compares the chosen option and an availability pattern written like the
 * input.
 */
#include "output/address_options.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using output::AddressPage;
using output::FieldMapRecord;

// Streets of options 0 to 4 filled ('x') or empty ('-'), e.g. "-x--x".
struct OptionsCase {
  const char* what;
  AddressPage page;
  // One character per option, index 0 to 4; only 'x' sets that option's street field.
  const char* streets;
  bool organization, contact, privatePerson;
  // The option chosen before, or output::kNoOption when there was none.
  int previous;
  int expectedOption;
  const char* expectedAvailable;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.what; }

class AddressOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(AddressOptionsTest, ChoosesOption) {
  const OptionsCase& c = GetParam();
  const char* streetFields[] = {"o_pa_s", "o_ma_s", "o_ba_s", "c_pd_s",
                                "pp_s"};
  FieldMapRecord organization, contact, person;
  FieldMapRecord* owners[] = {&organization, &organization, &organization,
                              &contact, &person};
  for (int i = 0; i < 5; ++i) {
    if (c.streets[i] == 'x') owners[i]->Set(streetFields[i], "Straat");
  }
  if (c.organization) organization.Set("o_id", "{O}");
  if (c.contact) contact.Set("c_id", "{C}");
  if (c.privatePerson) person.Set("pp_id", "{P}");

  // The last argument tells whether a document is open; false turns Select off, as the enabling
  // test shows.
  const auto state = output::InitializeAddressOptions(
      output::CurrentRecords{&organization, &contact, &person}, c.page,
      c.previous, true);
  EXPECT_EQ(state.option, c.expectedOption);
  std::string available;
  for (bool a : state.available) available += a ? 'x' : '-';
  EXPECT_EQ(available, c.expectedAvailable);
}

constexpr auto Org = AddressPage::Organizations;
constexpr auto Private = AddressPage::PrivatePersons;

// A previous option is kept while it is available; otherwise the first available of 0 to 3 is
// chosen, so previous 0 with only street 1 filled gives 1. With none available the previous option
// stays. Coming from 4, or with no previous choice, gives 0 even when 0 is unavailable. The
// private-persons page always gives 4, available only with the person's street filled; the
// organizations page never marks 4 available in these cases.
INSTANTIATE_TEST_SUITE_P(
    Choices, AddressOptionsTest,
    ::testing::Values(
        OptionsCase{"previous kept while available", Org, "xxx-x", true, false,
                    true, 2, 2, "xxx--"},
        OptionsCase{"only a mailing address: from 0 to 1", Org, "-x---", true,
                    false, false, 0, 1, "-x---"},
        OptionsCase{"first available of 0 to 3", Org, "---xx", true, true,
                    true, 1, 3, "---x-"},
        OptionsCase{"none available: previous stays", Org, "-----", true, true,
                    false, 2, 2, "-----"},
        OptionsCase{"coming from private persons: 0 even if unavailable", Org,
                    "-x---", true, false, true, 4, 0, "-x---"},
        OptionsCase{"no previous choice: 0", Org, "--x--", true, false, false,
                    output::kNoOption, 0, "--x--"},
        OptionsCase{"private-persons page: always 4", Private, "xxxxx", true,
                    true, true, 1, 4, "----x"},
        OptionsCase{"private person without a street: 4 unavailable", Private,
                    "xxxx-", true, true, true, 0, 4, "-----"}));

// Each info group follows whether its record is current. Placement needs an organization with a
// contact on the organizations page, and style needs a contact or a private person. Select needs
// an open document and, on the private-persons page, a current private person.
TEST(AddressOptionsEnablingTest, GroupsAndButtons) {
  FieldMapRecord organization{{"o_id", "{O}"}};
  FieldMapRecord contact{{"c_id", "{C}"}};
  FieldMapRecord person{{"pp_id", "{P}"}};
  FieldMapRecord none;

  auto state = output::InitializeAddressOptions(
      output::CurrentRecords{&organization, &contact, &none}, Org, 0, true);
  EXPECT_TRUE(state.organizationInfoEnabled);
  EXPECT_TRUE(state.contactInfoEnabled);
  EXPECT_FALSE(state.privatePersonInfoEnabled);
  EXPECT_TRUE(state.placementEnabled);
  EXPECT_TRUE(state.styleEnabled);
  EXPECT_TRUE(state.selectEnabled);

  // No document open: no Select.
  state = output::InitializeAddressOptions(
      output::CurrentRecords{&organization, &contact, &none}, Org, 0, false);
  EXPECT_FALSE(state.selectEnabled);

  // Organization without contacts: no placement, no style.
  state = output::InitializeAddressOptions(
      output::CurrentRecords{&organization, &none, &person}, Org, 0, true);
  EXPECT_FALSE(state.placementEnabled);
  EXPECT_TRUE(state.styleEnabled);  // a private person is current
  EXPECT_TRUE(state.privatePersonInfoEnabled);

  state = output::InitializeAddressOptions(
      output::CurrentRecords{&organization, &none, &none}, Org, 0, true);
  EXPECT_FALSE(state.styleEnabled);

  // Private-persons page: placement never; Select follows the private person.
  state = output::InitializeAddressOptions(
      output::CurrentRecords{&organization, &contact, &none}, Private, 4,
      true);
  EXPECT_FALSE(state.placementEnabled);
  EXPECT_TRUE(state.styleEnabled);
  EXPECT_FALSE(state.selectEnabled);
  // Null pointers stand for absent records; with no organization, its info group is off.
  state = output::InitializeAddressOptions(
      output::CurrentRecords{nullptr, nullptr, &person}, Private, 4, true);
  EXPECT_TRUE(state.selectEnabled);
  EXPECT_FALSE(state.organizationInfoEnabled);
}

}  // namespace
