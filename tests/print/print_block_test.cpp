// The block printed on envelopes and labels is Select's block: the same
// lines, the empty lines that end it dropped, the KIX code only for a
// Dutch address.

#include "print/print_block.h"

#include <gtest/gtest.h>

#include "tests/output/composer_fixture.h"

namespace {

using output::AddressPage;
using output::FieldMapRecord;

class PrintBlockTest : public output_test::ComposerTest {
 protected:
  print::PrintBlock Compose(const std::string& country, bool withKix) {
    const FieldMapRecord organization{
        {"o_id", "{1}"},       {"o_name_1", "Acme B.V."}, {"o_pa_s", "Hoofdstraat"},
        {"o_pa_n", "12"},      {"o_pa_a", "A"},           {"o_pa_pc", "1234 AB"},
        {"o_pa_pl", "Amsterdam"}, {"o_c", country}};
    output::CurrentRecords records;
    records.organization = &organization;
    return print::ComposePrintBlock(records, AddressPage::Organizations,
                                    {output::kPhysicalAddress}, Context(), withKix);
  }
};

TEST_F(PrintBlockTest, LinesAreSelectsAndKixOnlyForDutchAddresses) {
  settings_.SpacingCountry = 2;  // empty lines after the last element
  settings_.SpacingCompany = 1;  // and one inside the block
  const print::PrintBlock dutch = Compose("nl", true);
  EXPECT_EQ(dutch.lines, (std::vector<std::string>{"Acme B.V.", "", "Hoofdstraat 12A",
                                                   "1234 AB  Amsterdam"}));
  EXPECT_EQ(dutch.kix, "1234AB12XA");
  EXPECT_EQ(Compose("NL", false).kix, "");

  const print::PrintBlock australian = Compose("AU", true);
  EXPECT_EQ(australian.lines.back(), "Australia");
  EXPECT_EQ(australian.kix, "") << "foreign post reads no KIX";
}

TEST_F(PrintBlockTest, EmptyCompositionGivesNoLinesAndNoKix) {
  output::AddressExample nothing;
  nothing.address.countryCode = "NL";
  nothing.address.postcode = "1234AB";
  const print::PrintBlock block = print::MakePrintBlock(nothing, true);
  EXPECT_TRUE(block.lines.empty());
  EXPECT_TRUE(block.kix.empty());
}

}  // namespace
