/*
 * Converts between calendar dates and TDateTime day counts. EncodeDate checks the date with
 * IsValidDate, counts its days from a fixed civil epoch with DaysFromCivil, and subtracts the
 * count for 30 December 1899. DecodeDate reverses this: it clamps the whole-day part, adds the
 * offset back, and splits the count with CivilFromDays. Both helpers work in 400-year eras of
 * 146097 days, with years starting in March.
 */
#include "platform/db/field_value.h"

#include <cmath>
#include <string>

#include "platform/db/database_error.h"

namespace {

// Civil-calendar day counts from 1 March of year 0, so that leap days fall
// at the end of a counted year.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Moving January and February into the previous year puts the leap day last; 15 February 2024
  // counts as month 11 of year 2023.
  y -= m <= 2;
  // Rounds the era down for negative years, so year -1 falls in era -1, not era 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is day 0, so 30 December gives (153*9+2)/5 + 29 = 304.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe);
}

// Day 0 of TDateTime.
constexpr long long kDaysTo18991230 = DaysFromCivil(1899, 12, 30);

void CivilFromDays(long long z, int& year, int& month, int& day) {
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the leap days inside the era before dividing, so the last day of a leap year stays in
  // that year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Months 1 and 2 belong to the following civil year, which undoes the shift made in
  // DaysFromCivil.
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
    return false;
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 gets 29.
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

TDateTime EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) {
    throw EDatabaseError("Invalid date: " + std::to_string(year) + "-" +
                         std::to_string(month) + "-" + std::to_string(day));
  }
  const long long days =
      DaysFromCivil(year, static_cast<unsigned>(month),
                    static_cast<unsigned>(day));
  // For example, 31 December 1899 encodes as 1 and 1 January 1900 as 2.
  return TDateTime{static_cast<double>(days - kDaysTo18991230)};
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
  // floor keeps the date part, so -0.5 becomes -1, which is 29 December 1899. The negated
  // comparisons also send NaN to the lower bound.
  double whole = std::floor(date.value);
  // Keep far-off values inside the calendar instead of overflowing.
  if (!(whole > -700000.0)) whole = -700000.0;
  if (!(whole < 3000000.0)) whole = 3000000.0;
  CivilFromDays(static_cast<long long>(whole) + kDaysTo18991230, year, month,
                day);
}
