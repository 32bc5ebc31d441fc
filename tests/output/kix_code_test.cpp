#include "output/kix_code.h"

#include <gtest/gtest.h>

namespace {

struct KixCase {
  const char* country;
  const char* postcode;
  const char* number;
  const char* addition;
  const char* street;
  const char* expected;
};

class KixCodeTest : public ::testing::TestWithParam<KixCase> {};

TEST_P(KixCodeTest, BuildsCode) {
  const KixCase& c = GetParam();
  EXPECT_EQ(output::MakeKixCode(c.country, c.postcode, c.number, c.addition,
                                c.street),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    DutchAddresses, KixCodeTest,
    ::testing::Values(
        KixCase{"NL", "1234 AB", "12", "", "Hoofdstraat", "1234AB12"},
        KixCase{"NL", "1234 AB", "12", "A", "Hoofdstraat", "1234AB12XA"},
        KixCase{"NL", "1234 AB", "12-14", "", "Hoofdstraat", "1234AB12X14"},
        KixCase{"NL", "1234 AB", "7 bis", "", "Hoofdstraat", "1234AB7Xbis"},
        KixCase{"NL", "1234 AB", "", "2", "Hoofdstraat", "1234ABX2"},
        KixCase{"NL", "1234 AB", "", "", "Postbus 1234", "1234AB1234"},
        // Lower-case code is the same country.
        KixCase{"nl", "1234 AB", "12", "", "x", "1234AB12"},
        // Nothing to encode: no KIX line at all.
        KixCase{"NL", "", "", "", "Kerkplein", ""},
        // Letters keep the case they were given.
        KixCase{"NL", "1234 ab", "5", "", "x", "1234ab5"},
        // Split at the first hyphen only.
        KixCase{"NL", "1234 AB", "12-14-16", "", "x", "1234AB12X14-16"},
        KixCase{"NL", "1234 AB", "10-ABCDEFG", "", "x", "1234AB10XABCDE"},
        KixCase{"NL", "1234 AB", "3  a", "", "x", "1234AB3X a"},
        // Both separators: the first one splits.
        KixCase{"NL", "1234 AB", "12 a-b", "", "x", "1234AB12Xa-b"},
        KixCase{"NL", "1234 AB", "12-a b", "", "x", "1234AB12Xa b"},
        // Split number and an addition.
        KixCase{"NL", "1234 AB", "12-14", "B", "x", "1234AB12X14XB"},
        // Five whole characters, not five bytes, after the separator.
        KixCase{"NL", "1234 AB", "1-\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                "\xC3\xA9", "", "x",
                "1234AB1X\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}));

INSTANTIATE_TEST_SUITE_P(
    OtherCountries, KixCodeTest,
    ::testing::Values(
        KixCase{"AU", "2000", "12", "A", "Main Street", "AU2000"},
        KixCase{"au", "2000", "", "", "", "AU2000"},
        KixCase{"", "1234 AB", "12", "", "Hoofdstraat", "1234AB"},
        KixCase{"", "", "12", "", "Hoofdstraat 5", ""},
        // "NLD" is not "NL": the whole code is compared.
        KixCase{"NLD", "1234 AB", "12", "", "x", "NLD1234AB"},
        KixCase{"be", "B 1000", "1", "", "x", "BEB1000"}));

}  // namespace
