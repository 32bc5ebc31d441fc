// Index keys: their types, how they compare, and the stored forms of numbers
// and dates.
//
// Character keys are the expression's bytes (already in the table's code
// page) and compare as unsigned bytes. Numbers are stored as the 12-byte
// packed decimal of the format, dates (and 8-byte float keys written by other
// programs) as a little-endian double; both compare by value. A descending
// tag reverses every comparison.

#ifndef VELORIN_ENGINE_INDEX_KEY_CODEC_H_
#define VELORIN_ENGINE_INDEX_KEY_CODEC_H_

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyType : char {
  kCharacter = 'C',
  kNumeric = 'N',
  kFloat = 'F',
  kDate = 'D',
};

inline constexpr int kNumericKeyLength = 12;
inline constexpr int kDateKeyLength = 8;

// The key type of a stored type letter, or nullopt for an unknown letter.
std::optional<KeyType> KeyTypeFromLetter(std::uint8_t letter);

// How the keys of one tag are ordered.
class KeyOrder {
 public:
  // Fails (nullopt) when the length does not fit the type: numbers are 12
  // (packed decimal) or 8 (double) bytes, dates 8, characters 1 to 100.
  static std::optional<KeyOrder> Make(KeyType type, int length,
                                      bool descending);

  KeyType type() const { return type_; }
  int length() const { return length_; }
  bool descending() const { return descending_; }

  // <0, 0, >0 as `a` comes before, with or after `b` in the tag's order.
  int Compare(const std::uint8_t* a, const std::uint8_t* b) const {
    int c = kind_ == Kind::kBytes ? std::memcmp(a, b, length_)
                                  : CompareValues(a, b);
    return descending_ ? -c : c;
  }

 private:
  enum class Kind { kBytes, kPackedDecimal, kDouble };
  KeyOrder(KeyType type, int length, bool descending, Kind kind)
      : type_(type), length_(length), descending_(descending), kind_(kind) {}
  int CompareValues(const std::uint8_t* a, const std::uint8_t* b) const;

  KeyType type_;
  int length_;
  bool descending_;
  Kind kind_;
};

// 12-byte packed decimal: byte 0 is 0x34 plus the number of digits before
// the decimal point (less for fractions below 0.1), byte 1 holds the sign in
// bit 7 and the count of significant digits in bits 2 to 6, bytes 2 to 11
// the digits, two per byte, first digit in the high nibble.
void EncodeNumericKey(double value, std::uint8_t out[kNumericKeyLength]);
double DecodeNumericKey(const std::uint8_t key[kNumericKeyLength]);

// Date keys: the day number (Julian day) as a little-endian double.
void EncodeDoubleKey(double value, std::uint8_t out[kDateKeyLength]);
double DecodeDoubleKey(const std::uint8_t key[kDateKeyLength]);

// A key as readable text: character keys as they are, numbers and dates as
// their values (for listings and problem reports).
std::string DescribeKey(KeyType type, std::string_view key);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_KEY_CODEC_H_
