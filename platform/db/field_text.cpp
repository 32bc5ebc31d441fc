/*
 * Converts between field values and text: the Parse functions read user text into a TFieldValue,
 * while FormatFloat and FormatDate write numbers and dates back as text. Each parser trims spaces
 * and turns blank text into a null value with success. On text that does not parse it returns
 * false and leaves `value` as it was. The integer and float parsers accept one leading '+'.
 */
#include "platform/db/field_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/ascii.h"
#include "platform/db/database_error.h"

namespace {

// Only spaces are trimmed; a tab stays in the text and makes a number fail to parse.
std::string Trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  const auto end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

// The d, m and y parts of a date format in their order of appearance.
std::string DateOrder(const std::string& format) {
  std::string order;
  for (char c : ascii::ToLower(format)) {
    if ((c == 'd' || c == 'm' || c == 'y') &&
        order.find(c) == std::string::npos) {
      order += c;
    }
  }
  // A format without all three of d, m and y falls back to day-month-year; "mm/dd/yyyy" gives
  // "mdy".
  return order.size() == 3 ? order : "dmy";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseInt32Text(const std::string& text, TFieldValue& value) {
  const std::string trimmed = Trimmed(text);
  if (trimmed.empty()) {
    value = TFieldValue();
    return true;
  }
  // Skips a leading '+'; a lone "+" leaves begin equal to end and is rejected below.
  const char* begin = trimmed.data() + (trimmed[0] == '+' ? 1 : 0);
  const char* end = trimmed.data() + trimmed.size();
  std::int32_t number = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, number);
  // The whole trimmed text must be consumed, so "12a" fails, as does a number outside the int32
  // range.
  if (ec != std::errc() || ptr != end || begin == end) return false;
  value = number;
  return true;
}

bool ParseFloatText(const std::string& text, TFieldValue& value) {
  const std::string trimmed = Trimmed(text);
  if (trimmed.empty()) {
    value = TFieldValue();
    return true;
  }
  const char* begin = trimmed.data() + (trimmed[0] == '+' ? 1 : 0);
  const char* end = trimmed.data() + trimmed.size();
  double number = 0;
  const auto [ptr, ec] =
      std::from_chars(begin, end, number, std::chars_format::general);
  if (ec != std::errc() || ptr != end || begin == end ||
      !std::isfinite(number)) {
    return false;
  }
  value = number;
  return true;
}

bool ParseBooleanText(const std::string& text, TFieldValue& value) {
  const std::string word = ascii::ToLower(Trimmed(text));
  if (word.empty()) {
    value = TFieldValue();
    return true;
  }
  // The word is lowercased first, so "Yes" and "T" are true as well.
  if (word == "t" || word == "true" || word == "y" || word == "yes" ||
      word == "1") {
    value = true;
    return true;
  }
  if (word == "f" || word == "false" || word == "n" || word == "no" ||
      word == "0") {
    value = false;
    return true;
  }
  return false;
}

// Accepts exactly three digit groups of at most four digits, each separated by one '-', '/', '.'
// or space; two separators in a row, or a leading or trailing one, fail. The group order comes
// from `format`, unless a four-digit first group forces year-month-day.
bool ParseDateText(const std::string& text, const std::string& format,
                   TFieldValue& value) {
  const std::string trimmed = Trimmed(text);
  if (trimmed.empty()) {
    value = TFieldValue();
    return true;
  }
  // Split into digit groups; anything else separates them.
  std::vector<std::string> groups;
  std::string current;
  for (char c : trimmed) {
    if (IsDigit(c)) {
      current += c;
    } else {
      if (current.empty() || (c != '-' && c != '/' && c != '.' && c != ' ')) {
        return false;
      }
      groups.push_back(current);
      current.clear();
    }
  }
  if (current.empty()) return false;
  groups.push_back(current);
  if (groups.size() != 3) return false;
  for (const auto& group : groups) {
    if (group.size() > 4) return false;
  }
  std::string order = DateOrder(format);
  if (groups[0].size() == 4) order = "ymd";  // yyyy-mm-dd
  int day = 0, month = 0, year = 0;
  bool shortYear = false;
  for (std::size_t i = 0; i < 3; ++i) {
    const int number = std::stoi(groups[i]);
    switch (order[i]) {
      case 'd': day = number; break;
      case 'm': month = number; break;
      default:
        year = number;
        shortYear = groups[i].size() <= 2;
        break;
    }
  }
  // A year of one or two digits below 50 goes to the 2000s and any other to the 1900s: 49 gives
  // 2049 and 50 gives 1950.
  if (shortYear) year += year < 50 ? 2000 : 1900;
  // Rejects impossible parts such as month 13 before anything is encoded.
  if (!IsValidDate(year, month, day)) return false;
  value = EncodeDate(year, month, day);
  return true;
}

// Rounds the shortest decimal text half away from zero at `decimals` places, clamped to 0..18;
// decimals 0 keeps every digit of the shortest form, so 2.5 stays "2.5". Non-finite numbers give
// empty text.
std::string FormatFloat(double number, int decimals) {
  if (!std::isfinite(number)) return {};
  // The shortest decimal text that reads back as the same number is what the
  // user stored; rounding that text half away from zero gives 2.675 -> 2.68
  // where binary rounding would give 2.67.
  char text[400];
  const auto [ptr, ec] =
      std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
  if (ec != std::errc()) return {};
  std::string shortest(text, ptr);
  const bool negative = !shortest.empty() && shortest[0] == '-';
  if (negative) shortest.erase(0, 1);
  const auto point = shortest.find('.');
  std::string whole = shortest.substr(0, point);
  std::string fraction =
      point == std::string::npos ? std::string() : shortest.substr(point + 1);
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  const auto places = static_cast<std::size_t>(decimals);
  std::string digits;
  if (decimals == 0 && fraction.empty()) {
    digits = whole;
  } else if (decimals == 0) {
    // Shortest form requested: keep every digit.
    digits = whole + fraction;
  } else {
    // Only the first dropped digit decides: 2.675 at 2 places has the fraction "675", whose digit
    // '5' rounds it up.
    const bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    digits = whole + fraction;
    // The carry runs from the right: 9.996 at 2 places gives digits "999", which become "000" and
    // then "1000" with a leading '1', so the result is "10.00".
    if (roundUp) {
      std::size_t i = digits.size();
      while (i > 0) {
        --i;
        if (digits[i] == '9') {
          digits[i] = '0';
        } else {
          ++digits[i];
          break;
        }
        if (i == 0) {
          digits.insert(digits.begin(), '1');
          break;
        }
      }
    }
  }
  // The number of fraction digits decides where the point goes back into the digit string.
  const std::size_t fractionSize =
      decimals == 0 ? (fraction.empty() ? 0 : fraction.size()) : places;
  std::string result = digits.substr(0, digits.size() - fractionSize);
  if (fractionSize > 0) {
    result += '.';
    result += digits.substr(digits.size() - fractionSize);
  }
  // A result of only zeros drops its minus sign: -0.001 at 2 places gives "0.00", not "-0.00".
  const bool zero = result.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + result : result;
}

// Each run of one format letter makes one part: d or m gives the number, padded to two digits when
// the run is two or longer (day 5 gives "5" for d and "05" for dd); a y run of three or more gives
// four digits, a shorter one the last two. Letters match in either case, and other characters are
// copied as they stand.
std::string FormatDate(TDateTime date, const std::string& format) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  std::string result;
  char part[8];
  for (std::size_t i = 0; i < format.size();) {
    const char c = static_cast<char>(std::tolower(
        static_cast<unsigned char>(format[i])));
    std::size_t run = 1;
    while (i + run < format.size() &&
           std::tolower(static_cast<unsigned char>(format[i + run])) == c) {
      ++run;
    }
    if (c == 'd' || c == 'm') {
      const int number = c == 'd' ? day : month;
      std::snprintf(part, sizeof part, run >= 2 ? "%02d" : "%d", number);
      result += part;
    } else if (c == 'y') {
      if (run >= 3) {
        std::snprintf(part, sizeof part, "%04d", year);
      } else {
        std::snprintf(part, sizeof part, "%02d", year % 100);
      }
      result += part;
    } else {
      result.append(run, format[i]);
    }
    i += run;
  }
  return result;
}
