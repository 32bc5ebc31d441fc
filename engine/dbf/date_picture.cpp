/*
 * Converts dates between the stored YYYYMMDD form and a text picture. The picture's field order,
 * separator and year width come from a short date format. FromShortDateFormat picks those three
 * settings, Picture and Blank render them, and ToStored and FromStored convert in each direction.
 * A two-digit year is widened by ExpandYear, using the window set from the current year.
 */
#include "engine/dbf/date_picture.h"

#include <cctype>
#include <cstdio>

namespace engine {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int ToInt(std::string_view s) {
  int v = 0;
  // Callers check AllDigits first, and parts are at most 4 digits, so the value cannot overflow.
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool ValidDate(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years are limited to 1..9999, so the stored form always fits four digits.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  int max = kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
  return d <= max;
}

// Returns true for an empty text as well as for one made only of spaces and separators.
bool IsBlank(std::string_view s) {
  for (char c : s) {
    if (c != ' ' && c != '-' && c != '.' && c != '/') return false;
  }
  return true;
}

}  // namespace

DatePicture::DatePicture(int current_year) { set_current_year(current_year); }

DatePicture::DatePicture(Order order, char separator, bool four_digit_year,
                         int current_year)
    : order_(order), separator_(separator), four_digit_year_(four_digit_year) {
  set_current_year(current_year);
}

DatePicture DatePicture::FromShortDateFormat(std::string_view format,
                                             int current_year) {
  // An empty format, or any first letter other than d or y (such as the M of "M/d/yy"), leaves
  // month/day/year.
  Order order = Order::MonthDayYear;
  size_t first = format.find_first_not_of(" ");
  if (first != std::string_view::npos) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[first])));
    if (c == 'd') order = Order::DayMonthYear;
    else if (c == 'y') order = Order::YearMonthDay;
  }
  char separator = '/';
  for (char c : format) {
    if (c == '-' || c == '.' || c == '/') {
      separator = c;
      break;
    }
  }
  bool four = false;
  // Any run of four y letters, in either case and anywhere in the format, selects the 4-digit
  // year.
  for (size_t i = 0; i + 4 <= format.size(); ++i) {
    bool all_y = true;
    for (size_t k = 0; k < 4; ++k) {
      if (std::tolower(static_cast<unsigned char>(format[i + k])) != 'y') all_y = false;
    }
    if (all_y) four = true;
  }
  return DatePicture(order, separator, four, current_year);
}

std::string DatePicture::Picture() const {
  std::string year = four_digit_year_ ? "YYYY" : "YY";
  std::string sep(1, separator_);
  switch (order_) {
    case Order::DayMonthYear: return "DD" + sep + "MM" + sep + year;
    case Order::YearMonthDay: return year + sep + "MM" + sep + "DD";
    case Order::MonthDayYear: break;
  }
  return "MM" + sep + "DD" + sep + year;
}

std::string DatePicture::Blank() const {
  std::string s = Picture();
  for (char& c : s) {
    if (c != separator_) c = ' ';
  }
  return s;
}

int DatePicture::ExpandYear(int yy) const {
  // With window_start_ 1940, yy 39 gives 1900 + 39 = 1939, which is below the window, so the
  // result is 2039; yy 40 gives 1940 itself.
  int year = window_start_ - window_start_ % 100 + yy;
  if (year < window_start_) year += 100;
  return year;
}

std::string DatePicture::FromStored(std::string_view stored) const {
  if (stored.size() != 8 || !AllDigits(stored)) return Blank();
  std::string y(stored.substr(0, 4));
  // A 2-digit picture keeps the last two digits, so stored 20240315 in DD-MM-YY becomes 15-03-24.
  // The digits are not checked as a date.
  if (!four_digit_year_) y = y.substr(2);
  std::string m(stored.substr(4, 2));
  std::string d(stored.substr(6, 2));
  std::string sep(1, separator_);
  switch (order_) {
    case Order::DayMonthYear: return d + sep + m + sep + y;
    case Order::YearMonthDay: return y + sep + m + sep + d;
    case Order::MonthDayYear: break;
  }
  return m + sep + d + sep + y;
}

bool DatePicture::ToStored(std::string_view text, std::string* stored) const {
  // Trailing and leading blanks do not matter.
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (IsBlank(text)) {
    *stored = "        ";
    return true;
  }
  int y = 0, m = 0, d = 0;
  // Eight digits are read as YYYYMMDD whatever the picture's order, so 31122024 gives year 3112
  // and month 20, and is refused.
  if (text.size() == 8 && AllDigits(text)) {
    y = ToInt(text.substr(0, 4));
    m = ToInt(text.substr(4, 2));
    d = ToInt(text.substr(6, 2));
  } else {
    // Three numbers separated by any of - . / in the picture's order.
    std::string_view parts[3];
    size_t start = 0;
    // The first two parts end at the next of - . /, and the third takes the rest, so mixed
    // separators such as 1.2/2024 are accepted. An empty or non-digit part, or one longer than 4
    // digits, fails.
    for (int i = 0; i < 3; ++i) {
      size_t end = text.find_first_of("-./", start);
      if (i == 2) end = text.size();
      if (end == std::string_view::npos) return false;
      parts[i] = text.substr(start, end - start);
      if (!AllDigits(parts[i]) || parts[i].size() > 4) return false;
      start = end + 1;
    }
    std::string_view ys, ms, ds;
    switch (order_) {
      case Order::DayMonthYear: ds = parts[0]; ms = parts[1]; ys = parts[2]; break;
      case Order::YearMonthDay: ys = parts[0]; ms = parts[1]; ds = parts[2]; break;
      case Order::MonthDayYear: ms = parts[0]; ds = parts[1]; ys = parts[2]; break;
    }
    if (ms.size() > 2 || ds.size() > 2) return false;
    y = ToInt(ys);
    // Only 1- or 2-digit years go through the window; 3 or 4 digits are taken literally, so 999
    // stays year 999.
    if (ys.size() <= 2) y = ExpandYear(y);
    m = ToInt(ms);
    d = ToInt(ds);
  }
  if (!ValidDate(y, m, d)) return false;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  *stored = buf;
  return true;
}

}  // namespace engine
