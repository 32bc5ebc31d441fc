// Dates of the expression language: day numbers (the Julian day number, so
// that differences count days across any calendar boundary; 0 is the blank
// date), their calendar form, the 8-digit stored form and English names.

#ifndef VELORIN_ENGINE_EXPR_EXPR_CALENDAR_H_
#define VELORIN_ENGINE_EXPR_EXPR_CALENDAR_H_

#include <string>
#include <string_view>

#include "engine/expr/expr_types.h"

namespace engine {

bool IsValidCalendarDate(int year, int month, int day);

// Day number of a date; 0 for the blank date or a date that does not exist.
double DayNumberOf(const ExprCalendarDate& date);
// The date of a day number; the blank date for 0 and for any number outside
// the years 1 to 9999 (or not a number at all).
ExprCalendarDate CalendarDateOf(double day_number);

// "YYYYMMDD" <-> date; anything but 8 digits of a real date is the blank date.
ExprCalendarDate ParseDtos(std::string_view text);
std::string FormatDtos(const ExprCalendarDate& date);  // 8 spaces when blank

// 1 = Sunday ... 7 = Saturday; 0 for the blank date.
int DayOfWeek(double day_number);
std::string_view EnglishWeekdayName(int day_of_week);  // 1 = Sunday
std::string_view EnglishMonthName(int month);          // 1 = January

}  // namespace engine

#endif  // VELORIN_ENGINE_EXPR_EXPR_CALENDAR_H_
