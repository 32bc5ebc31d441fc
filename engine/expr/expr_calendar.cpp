/*
 * Converts between calendar dates, Julian day numbers and 8-digit stored text, with 0 standing for
 * the blank date. Validation guards every conversion. DayNumberOf, ParseDtos and FormatDtos reject
 * dates that do not exist, and CalendarDateOf rejects day numbers outside kFirstDay..kLastDay.
 */
#include "engine/expr/expr_calendar.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Julian day numbers of the proleptic Gregorian calendar (Fliegel and Van
// Flandern), exact for the years the engine handles.
long JulianDay(int y, int m, int d) {
  // January and February count as months 13 and 14 of the previous year, so the leap day falls at
  // the end of the counted year. For 2000-01-01: a = 1, yy = 6799, mm = 10, and the sum is
  // 2451545.
  const long a = (14 - m) / 12;
  const long yy = y + 4800 - a;
  const long mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

// The day numbers of 0001-01-01 and 9999-12-31 bound the range that CalendarDateOf accepts.
const long kFirstDay = JulianDay(1, 1, 1);
const long kLastDay = JulianDay(9999, 12, 31);

}  // namespace

bool IsValidCalendarDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const int days = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  return day <= days;
}

double DayNumberOf(const ExprCalendarDate& date) {
  if (!IsValidCalendarDate(date.year, date.month, date.day)) return 0;
  return static_cast<double>(JulianDay(date.year, date.month, date.day));
}

ExprCalendarDate CalendarDateOf(double day_number) {
  // The test is written negated so that NaN also fails and yields the blank date; fractions are
  // floored below, so 2451545.7 is still 2000-01-01.
  if (!(day_number >= static_cast<double>(kFirstDay) &&
        day_number < static_cast<double>(kLastDay) + 1)) {
    return {};
  }
  const long jdn = static_cast<long>(std::floor(day_number));
  const long a = jdn + 32044;
  const long b = (4 * a + 3) / 146097;
  const long c = a - 146097 * b / 4;
  const long d = (4 * c + 3) / 1461;
  const long e = c - 1461 * d / 4;
  const long m = (5 * e + 2) / 153;
  ExprCalendarDate date;
  date.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  date.month = static_cast<int>(m + 3 - 12 * (m / 10));
  date.year = static_cast<int>(100 * b + d - 4800 + m / 10);
  return date;
}

ExprCalendarDate ParseDtos(std::string_view text) {
  if (text.size() != 8) return {};
  int value[3] = {0, 0, 0};
  const int lengths[3] = {4, 2, 2};
  std::size_t p = 0;
  for (int part = 0; part < 3; ++part) {
    for (int i = 0; i < lengths[part]; ++i, ++p) {
      // Any non-digit, such as the '-' in "2023-1-1", makes the result the blank date.
      if (text[p] < '0' || text[p] > '9') return {};
      value[part] = value[part] * 10 + (text[p] - '0');
    }
  }
  if (!IsValidCalendarDate(value[0], value[1], value[2])) return {};
  return ExprCalendarDate{value[0], value[1], value[2]};
}

std::string FormatDtos(const ExprCalendarDate& date) {
  if (!IsValidCalendarDate(date.year, date.month, date.day)) return std::string(8, ' ');
  std::string text(8, '0');
  int values[3] = {date.year, date.month, date.day};
  std::size_t ends[3] = {4, 6, 8};
  for (int part = 0; part < 3; ++part) {
    std::size_t p = ends[part];
    // Digits fill each field from its right end and the rest stay '0', so year 987, month 3, day 5
    // gives "09870305".
    for (int v = values[part]; v > 0; v /= 10) text[--p] = static_cast<char>('0' + v % 10);
  }
  return text;
}

int DayOfWeek(double day_number) {
  const ExprCalendarDate date = CalendarDateOf(day_number);
  if (date.blank()) return 0;
  // Julian day 0 was a Monday.
  const long jdn = static_cast<long>(std::floor(day_number));
  // For 2451545 (2000-01-01), (2451545 + 1) % 7 is 6, so the result is 7, Saturday.
  return static_cast<int>((jdn + 1) % 7) + 1;
}

std::string_view EnglishWeekdayName(int day_of_week) {
  return day_of_week >= 1 && day_of_week <= 7 ? kWeekdays[day_of_week - 1] : std::string_view();
}

std::string_view EnglishMonthName(int month) {
  return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view();
}

}  // namespace engine
