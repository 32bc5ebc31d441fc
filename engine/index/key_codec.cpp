/*
 * Encodes and compares index keys of numbers and dates and describes them for display. Numbers are
 * kept either as packed decimal digits or as raw double bits; KeyOrder picks the comparison by key
 * type and length. Packed keys hold a biased exponent byte, a byte of digit count and sign, then
 * two digits per byte; they compare by sign, exponent and digits. Double keys are the value's bits
 * in little-endian order, decoded to compare. DescribeKey decodes either form back to text.
 */
#include "engine/index/key_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Added to the count of digits before the point to form byte 0; a stored value of 0 gives byte 0
// equal to 0x34.
constexpr int kBcdBias = 0x34;
constexpr int kBcdMaxDigits = 20;
constexpr int kBcdDigitsUsed = 15;  // what a double carries

int PackedDigitCount(const std::uint8_t* key) {
  // The digit count is bits 2 to 6 of byte 1, capped at 20, so a damaged byte cannot read past the
  // 10 digit bytes.
  return std::min((key[1] >> 2) & 0x1F, kBcdMaxDigits);
}

// The digit bytes with every nibble beyond the digit count cleared: other
// writers leave stray nibbles there.
void PackedDigits(const std::uint8_t* key, std::uint8_t out[10]) {
  std::memcpy(out, key + 2, 10);
  int count = PackedDigitCount(key);
  // With an odd count such as 3, the low nibble of byte 1 is cleared and bytes 2 to 9 are zeroed.
  if (count % 2 == 1) out[count / 2] &= 0xF0;
  for (int i = (count + 1) / 2; i < 10; ++i) out[i] = 0;
}

int Sign(int v) { return (v > 0) - (v < 0); }

int ComparePacked(const std::uint8_t* a, const std::uint8_t* b) {
  std::uint8_t da[10];
  std::uint8_t db[10];
  PackedDigits(a, da);
  PackedDigits(b, db);
  static const std::uint8_t kZero[10] = {};
  bool a_zero = std::memcmp(da, kZero, 10) == 0;
  bool b_zero = std::memcmp(db, kZero, 10) == 0;
  // All-zero digits mean zero whatever the sign bit, so a negative zero equals zero.
  int sa = a_zero ? 0 : ((a[1] & 0x80) ? -1 : 1);
  int sb = b_zero ? 0 : ((b[1] & 0x80) ? -1 : 1);
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  // Same sign: the magnitude is ordered by the exponent byte, then by the
  // normalised digits.
  int magnitude = a[0] != b[0] ? (a[0] < b[0] ? -1 : 1) : Sign(std::memcmp(da, db, 10));
  // For negatives a larger magnitude is the smaller value, so the order is reversed.
  return sa > 0 ? magnitude : -magnitude;
}

int CompareDoubles(const std::uint8_t* a, const std::uint8_t* b) {
  double x = DecodeDoubleKey(a);
  double y = DecodeDoubleKey(b);
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == y) return 0;
  // A NaN written by someone else: order by the bytes, so the order is total.
  return Sign(std::memcmp(a, b, kDateKeyLength));
}

}  // namespace

std::optional<KeyType> KeyTypeFromLetter(std::uint8_t letter) {
  switch (letter) {
    case 'C': return KeyType::kCharacter;
    case 'N': return KeyType::kNumeric;
    case 'F': return KeyType::kFloat;
    case 'D': return KeyType::kDate;
    default: return std::nullopt;
  }
}

std::optional<KeyOrder> KeyOrder::Make(KeyType type, int length,
                                       bool descending) {
  switch (type) {
    case KeyType::kCharacter:
      // Character keys of 1 to 100 bytes compare as bytes; number types accept only the packed or
      // the double length.
      if (length < 1 || length > 100) return std::nullopt;
      return KeyOrder(type, length, descending, Kind::kBytes);
    case KeyType::kNumeric:
    case KeyType::kFloat:
      if (length == kNumericKeyLength)
        return KeyOrder(type, length, descending, Kind::kPackedDecimal);
      if (length == kDateKeyLength)
        return KeyOrder(type, length, descending, Kind::kDouble);
      return std::nullopt;
    case KeyType::kDate:
      if (length != kDateKeyLength) return std::nullopt;
      return KeyOrder(type, length, descending, Kind::kDouble);
  }
  return std::nullopt;
}

int KeyOrder::CompareValues(const std::uint8_t* a,
                            const std::uint8_t* b) const {
  // Packed keys compare digit-wise; all other keys are decoded and compared as doubles.
  return kind_ == Kind::kPackedDecimal ? ComparePacked(a, b)
                                       : CompareDoubles(a, b);
}

void EncodeNumericKey(double value, std::uint8_t out[kNumericKeyLength]) {
  std::memset(out, 0, kNumericKeyLength);
  out[0] = kBcdBias;
  out[1] = 0x01;
  // Zero, infinities and NaN encode as zero: exponent byte 0x34, byte 1 0x01, no digits.
  if (!std::isfinite(value) || value == 0) return;

  // "d.dddddddddddddde+XX": 15 significant digits and the exponent.
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", kBcdDigitsUsed - 1,
                std::fabs(value));
  char digits[kBcdMaxDigits];
  int count = 0;
  for (const char* p = text; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') digits[count++] = static_cast<char>(*p - '0');
  }
  const char* e = std::strchr(text, 'e');
  // Worked example 370: the text "3.70000000000000e+02" gives exponent 2, so before_point is 3;
  // trimming trailing zeros leaves digits 3 and 7.
  int before_point = (e != nullptr ? std::atoi(e + 1) : 0) + 1;
  while (count > 1 && digits[count - 1] == 0) --count;

  // An exponent too negative for the bias byte leaves the zero encoding.
  if (before_point < -kBcdBias) return;  // too small to hold: zero
  if (before_point > 255 - kBcdBias) {   // too large: the largest value
    before_point = 255 - kBcdBias;
    for (int i = 0; i < kBcdMaxDigits; ++i) digits[i] = 9;
    count = kBcdMaxDigits;
  }
  // Whole numbers keep their digits down to the units ("370" is three
  // digits); only zeros after the decimal point are dropped.
  int stored = std::min(kBcdMaxDigits, std::max(count, before_point));
  for (int i = count; i < stored; ++i) digits[i] = 0;
  count = stored;
  out[0] = static_cast<std::uint8_t>(kBcdBias + before_point);
  out[1] = static_cast<std::uint8_t>((count << 2) | 0x01 |
                                     (value < 0 ? 0x80 : 0));
  for (int i = 0; i < count; ++i) {
    out[2 + i / 2] |= static_cast<std::uint8_t>(
        (i % 2 == 0) ? digits[i] << 4 : digits[i]);
  }
}

double DecodeNumericKey(const std::uint8_t key[kNumericKeyLength]) {
  int before_point = key[0] - kBcdBias;
  int count = PackedDigitCount(key);
  double value = 0;
  for (int i = 0; i < count; ++i) {
    int nibble = (i % 2 == 0) ? key[2 + i / 2] >> 4 : key[2 + i / 2] & 0x0F;
    // A nibble above 9 is read as 9.
    value = value * 10 + (nibble > 9 ? 9 : nibble);
  }
  // value holds the digits d1d2...dn; the number is 0.d1d2...dn * 10^e.
  value *= std::pow(10.0, before_point - count);
  return (key[1] & 0x80) ? -value : value;
}

void EncodeDoubleKey(double value, std::uint8_t out[kDateKeyLength]) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < kDateKeyLength; ++i) {
    // The bytes are written low byte first, so the key does not depend on host byte order; raw
    // bytes do not sort as numbers, hence the decoded comparison.
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

double DecodeDoubleKey(const std::uint8_t key[kDateKeyLength]) {
  std::uint64_t bits = 0;
  for (int i = 0; i < kDateKeyLength; ++i) {
    bits |= static_cast<std::uint64_t>(key[i]) << (8 * i);
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string DescribeKey(KeyType type, std::string_view key) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(key.data());
  char text[64];
  if ((type == KeyType::kNumeric || type == KeyType::kFloat) &&
      key.size() == kNumericKeyLength) {
    std::snprintf(text, sizeof text, "%.15g", DecodeNumericKey(bytes));
    return text;
  }
  // Dates and 8-byte numbers print as their double value; any other key is returned as its bytes.
  if (type != KeyType::kCharacter && key.size() == kDateKeyLength) {
    std::snprintf(text, sizeof text, "%.15g", DecodeDoubleKey(bytes));
    return text;
  }
  return std::string(key);
}

}  // namespace engine
