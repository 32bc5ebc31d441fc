/*
 * Implements the text and number helpers of the expression functions. Case mapping uses two
 * 256-entry tables built once on first use, so each byte maps up or down with a single lookup.
 * Number formatting and cutting work on decimal digit strings: DecimalDigits turns a double into
 * fixed-notation digits, the digits are rounded or cut as text, and ParseDecimal reads the result
 * back, so rounding is decided on the digits a reader sees. StoredNumber reads a field's text
 * strictly and falls back to LeadingNumber.
 */
#include "engine/expr/expr_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/ascii.h"

namespace engine {
namespace {

// Upper and lower case form of every byte; a byte with no pair maps to itself in both tables.
struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

// Both tables start as identity, so only the listed pairs change; each pair sets small to capital
// in upper and capital to small in lower, e.g. 'a' (97) goes up to 'A' (65).
CaseTables MakeCaseTables() {
  CaseTables t;
  for (int c = 0; c < 256; ++c) {
    t.upper[c] = static_cast<unsigned char>(c);
    t.lower[c] = static_cast<unsigned char>(c);
  }
  auto pair = [&t](int capital, int small) {
    t.upper[small] = static_cast<unsigned char>(capital);
    t.lower[capital] = static_cast<unsigned char>(small);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  // Same offset of 32 as the ASCII letters; the skipped byte keeps its identity mapping in both
  // tables.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) pair(c, c + 32);  // not the multiplication and division signs
  }
  pair(0x8A, 0x9A);  // S with caron
  pair(0x8C, 0x9C);  // OE
  pair(0x8E, 0x9E);  // Z with caron
  pair(0x9F, 0xFF);  // Y with diaeresis
  return t;
}

// A function-local static is built once, on the first call, and its initialisation is thread-safe
// under C++11.
const CaseTables& Tables() {
  static const CaseTables tables = MakeCaseTables();
  return tables;
}

// The decimal digits of |value| in its shortest exact form, split at the
// point. False for infinities and not-a-number.
bool DecimalDigits(double value, std::string& whole, std::string& fraction) {
  // Callers handle the false case: FormatNumber fills the width with asterisks, and CutDecimals
  // returns the value unchanged.
  if (!std::isfinite(value)) return false;
  // Fixed notation of any finite double fits: about 309 digits for the largest, about 326
  // characters for the smallest subnormal.
  char buffer[400];
  // The sign is dropped here and reapplied by callers. With no precision given, to_chars writes
  // the shortest digits that read back as the same double, so 0.1 gives "0.1" and not its binary
  // expansion.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  if (ec != std::errc()) return false;
  const std::string_view digits(buffer, static_cast<std::size_t>(end - buffer));
  // A whole number has no point, so the fraction stays empty: 42.0 gives whole "42" and fraction
  // "".
  const std::size_t point = digits.find('.');
  whole = std::string(digits.substr(0, point));
  fraction = point == std::string_view::npos ? std::string() : std::string(digits.substr(point + 1));
  return true;
}

// An empty whole part becomes "0" so that a text like ".5" still parses; from_chars reads no sign,
// so the sign is applied afterwards.
double ParseDecimal(bool negative, const std::string& whole, const std::string& fraction) {
  std::string text = whole.empty() ? "0" : whole;
  if (!fraction.empty()) text += "." + fraction;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

// Soundex digit of an upper-case letter; '0' marks a letter that carries no digit.
char SoundexDigit(char c) {
  switch (c) {
    case 'B': case 'F': case 'P': case 'V': return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
    case 'D': case 'T': return '3';
    case 'L': return '4';
    case 'M': case 'N': return '5';
    case 'R': return '6';
    default: return '0';  // vowels, H, W, Y
  }
}

}  // namespace

void UpperWin1252(std::string& text) {
  const auto& table = Tables().upper;
  for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

void LowerWin1252(std::string& text) {
  const auto& table = Tables().lower;
  for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

std::size_t FindText(std::string_view needle, std::string_view haystack) {
  if (needle.empty()) return 0;
  const std::size_t found = haystack.find(needle);
  return found == std::string_view::npos ? 0 : found + 1;
}

std::string Soundex(std::string_view text) {
  std::size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  if (p >= text.size() || !ascii::IsLetter(text[p])) return "0000";
  std::string code(1, ascii::ToUpper(text[p]));
  // The first letter's own digit seeds last, so a following letter with the same digit is dropped:
  // "PFISTER" gives P236.
  char last = SoundexDigit(code[0]);
  // Stops at the first non-letter or once four characters are kept; the rest of the text is
  // ignored.
  for (++p; p < text.size() && code.size() < 4 && ascii::IsLetter(text[p]); ++p) {
    const char c = ascii::ToUpper(text[p]);
    const char digit = SoundexDigit(c);
    if (c == 'H' || c == 'W') continue;  // they do not separate equal codes
    // A vowel resets last to '0', so equal digits on either side of it are both kept, while H and
    // W leave last alone: "ASHCRAFT" gives A261.
    if (digit != '0' && digit != last) code.push_back(digit);
    last = digit;
  }
  // Short codes are padded with zeros: "LEE" gives L000.
  code.resize(4, '0');
  return code;
}

// Only plain decimal is read, with no exponent: "1e5" gives 1, "12.3abc" gives 12.3, and "-.5"
// gives -0.5.
double LeadingNumber(std::string_view text) {
  std::size_t p = 0;
  while (p < text.size() && text[p] == ' ') ++p;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }
  std::string whole;
  std::string fraction;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') whole.push_back(text[p++]);
  if (p < text.size() && text[p] == '.') {
    ++p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') fraction.push_back(text[p++]);
  }
  if (whole.empty() && fraction.empty()) return 0;
  return ParseDecimal(negative, whole, fraction);
}

// One leading '+' is dropped because from_chars rejects it; the text counts only if from_chars
// consumes all of it, and it reads both notations, so " 1.5E+03 " gives 1500.
double StoredNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const std::size_t last = text.find_last_not_of(' ');
  std::string_view number = text.substr(first, last - first + 1);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc() && end == number.data() + number.size()) return value;
  // Anything else, such as asterisks, goes to LeadingNumber, which gives 0 when no digits lead.
  return LeadingNumber(text);
}

std::string FormatNumber(double value, long long width, long long decimals) {
  width = std::clamp<long long>(width, 0, 255);
  decimals = std::clamp<long long>(decimals, 0, 18);
  std::string whole;
  std::string fraction;
  if (!DecimalDigits(value, whole, fraction)) return std::string(static_cast<std::size_t>(width), '*');

  // Round the decimal digits half away from zero.
  const auto kept = static_cast<std::size_t>(decimals);
  // Only the first dropped digit decides: 2.675 to 2 decimals has digits "2" and "675",
  // fraction[2] is '5', so the result is 2.68. A shorter fraction is padded with zeros.
  const bool round_up = fraction.size() > kept && fraction[kept] >= '5';
  fraction.resize(kept, '0');
  std::string digits = whole + fraction;
  // The carry runs left through nines and can add a digit: 9.96 to 1 decimal gives "99", which
  // becomes "100" and prints as "10.0".
  if (round_up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const std::size_t whole_length = digits.size() - kept;
  std::string text = digits.substr(0, whole_length);
  if (kept > 0) {
    text.push_back('.');
    text.append(digits, whole_length, std::string::npos);
  }
  // A value that rounds to all zeros loses its sign: -0.004 to 2 decimals prints "0.00".
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) text.insert(text.begin(), '-');

  const auto w = static_cast<std::size_t>(width);
  // Width 0 always gives an empty string.
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

// Digits are dropped, not rounded: -12.789 to 1 decimal gives -12.7, and 1234.5 to -2 gives 1200.
// The clamp keeps the size casts below in range.
double CutDecimals(double value, long long decimals) {
  std::string whole;
  std::string fraction;
  if (!DecimalDigits(value, whole, fraction)) return value;
  decimals = std::clamp<long long>(decimals, -400, 400);
  if (decimals >= 0) {
    if (fraction.size() > static_cast<std::size_t>(decimals)) {
      fraction.resize(static_cast<std::size_t>(decimals));
    }
  } else {
    fraction.clear();
    const auto zeros = static_cast<std::size_t>(-decimals);
    // Cutting at or beyond every whole digit leaves 0: 56 to -3 gives 0.
    if (zeros >= whole.size()) {
      whole.assign(1, '0');
    } else {
      std::fill(whole.end() - static_cast<std::ptrdiff_t>(zeros), whole.end(), '0');
    }
  }
  return ParseDecimal(value < 0, whole, fraction);
}

// Clamping before the cast keeps the conversion defined for infinities; the cast truncates toward
// zero, so 2.9 gives 2 and -2.9 gives -2.
long long WholeCount(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<long long>(std::clamp(value, -1e9, 1e9));
}

}  // namespace engine
