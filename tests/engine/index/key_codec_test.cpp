/*
 * Checks the key codec: numbers encode into fixed-length packed-decimal keys that must equal
 * reference bytes and decode back, doubles serve as date keys, and a KeyOrder compares encoded
 * keys by value, ascending or descending. KeyOrder::Make yields a result that tests as a boolean
 * and is unwrapped with value(). Make refuses key lengths that do not fit the key type. Only
 * counted digits of a numeric key take part in its value and in comparison.
 */
#include "engine/index/key_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace engine {
namespace {

// The buffer is kNumericKeyLength bytes long, so the vector equality below also holds that length
// to the 12 bytes of every reference case.
std::vector<std::uint8_t> Numeric(double v) {
  std::vector<std::uint8_t> out(kNumericKeyLength);
  EncodeNumericKey(v, out.data());
  return out;
}

// Bytes as another dBASE IV writer stores them (the reference tables).
TEST(KeyCodecTest, PackedDecimalMatchesTheFormat) {
  struct Case {
    double value;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {9.25, {0x35, 0x0d, 0x92, 0x50, 0, 0, 0, 0, 0, 0, 0, 0}},
      {18.5, {0x36, 0x0d, 0x18, 0x50, 0, 0, 0, 0, 0, 0, 0, 0}},
      {37, {0x36, 0x09, 0x37, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
      {370, {0x37, 0x0d, 0x37, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
      {100, {0x37, 0x0d, 0x10, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}},
      {101.75, {0x37, 0x15, 0x10, 0x17, 0x50, 0, 0, 0, 0, 0, 0, 0}},
      {-20.5, {0x36, 0x8d, 0x20, 0x50, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0.05, {0x33, 0x05, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0, {0x34, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Each case runs both ways: the encoder must give the reference bytes, and the decoder must give
  // back the exact value from those bytes.
  for (const Case& c : cases) {
    EXPECT_EQ(Numeric(c.value), c.bytes) << c.value;
    EXPECT_DOUBLE_EQ(DecodeNumericKey(c.bytes.data()), c.value);
  }
}

// Another writer leaves a stray nibble after the last digit: 6 stored as
// "35 05 61". Only the counted digits make the value.
TEST(KeyCodecTest, DigitsBeyondTheCountAreIgnored) {
  std::vector<std::uint8_t> stray = {0x35, 0x05, 0x61, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto order = KeyOrder::Make(KeyType::kNumeric, 12, false).value();
  // Equal to a clean encoding of 6 and less than 6.1, so the stray nibble changes neither the
  // order nor the decoded value.
  EXPECT_EQ(order.Compare(stray.data(), Numeric(6).data()), 0);
  EXPECT_LT(order.Compare(stray.data(), Numeric(6.1).data()), 0);
  EXPECT_DOUBLE_EQ(DecodeNumericKey(stray.data()), 6);
}

TEST(KeyCodecTest, NumericKeysCompareByValueBothWays) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> dist(-1e6, 1e6);
  std::vector<double> values = {0, -0.001, 0.001, 1, -1, 10, 9.99, 1e-20};
  // Random values rounded to two decimals; the fixed seed makes any failing pair repeat on the
  // next run.
  for (int i = 0; i < 300; ++i) values.push_back(std::round(dist(rng) * 100) / 100);
  auto up = KeyOrder::Make(KeyType::kNumeric, 12, false).value();
  auto down = KeyOrder::Make(KeyType::kNumeric, 12, true).value();
  for (double a : values) {
    for (double b : {0.0, 1.0, -5.5, 123456.78, values[values.size() / 2]}) {
      auto ka = Numeric(a);
      auto kb = Numeric(b);
      // The sign of a minus b as -1, 0 or 1. For a = 1 and b = -5.5 it is 1, so the ascending
      // Compare must be positive and the descending one negative. Compare may return any
      // magnitude, so both results are reduced to their sign before checking.
      int expected = (a > b) - (a < b);
      EXPECT_EQ((up.Compare(ka.data(), kb.data()) > 0) -
                    (up.Compare(ka.data(), kb.data()) < 0),
                expected)
          << a << " " << b;
      EXPECT_EQ((down.Compare(ka.data(), kb.data()) > 0) -
                    (down.Compare(ka.data(), kb.data()) < 0),
                -expected);
    }
  }
}

TEST(KeyCodecTest, DateKeysAreJulianDayDoubles) {
  // 2 February 1951, as the reference tables store it.
  std::uint8_t key[8];
  // The day number is stored as a plain double; the next day must then sort after it under an
  // 8-byte date order.
  EncodeDoubleKey(2433680, key);
  std::vector<std::uint8_t> expected = {0, 0, 0, 0, 0x48, 0x91, 0x42, 0x41};
  EXPECT_EQ(std::vector<std::uint8_t>(key, key + 8), expected);
  auto order = KeyOrder::Make(KeyType::kDate, 8, false).value();
  std::uint8_t later[8];
  EncodeDoubleKey(2433681, later);
  EXPECT_LT(order.Compare(key, later), 0);
}

TEST(KeyCodecTest, CharacterKeysCompareAsUnsignedBytes) {
  auto up = KeyOrder::Make(KeyType::kCharacter, 2, false).value();
  auto down = KeyOrder::Make(KeyType::kCharacter, 2, true).value();
  const std::uint8_t a[] = {'A', 0x82};  // e-acute in code page 850
  const std::uint8_t b[] = {'A', 'Z'};
  // 0x82 is above every ASCII letter when bytes are unsigned, so it sorts after 'Z'; read as a
  // signed char it would be negative and sort first.
  EXPECT_GT(up.Compare(a, b), 0);
  EXPECT_LT(down.Compare(a, b), 0);
}

TEST(KeyCodecTest, LengthsMustFitTheType) {
  // Character keys of length 0 and 101 are refused, as are 12-byte dates and 10-byte numerics; an
  // 8-byte float key is accepted.
  EXPECT_FALSE(KeyOrder::Make(KeyType::kCharacter, 0, false));
  EXPECT_FALSE(KeyOrder::Make(KeyType::kCharacter, 101, false));
  EXPECT_FALSE(KeyOrder::Make(KeyType::kDate, 12, false));
  EXPECT_FALSE(KeyOrder::Make(KeyType::kNumeric, 10, false));
  EXPECT_TRUE(KeyOrder::Make(KeyType::kFloat, 8, false));
}

}  // namespace
}  // namespace engine
