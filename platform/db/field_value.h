// The value of one field of one record, as fields and data sets pass it.
//
// A value is null (no value: an empty date, a record that is not there), or
// holds the field type's own kind: text for string and memo fields, a 32-bit
// integer, a floating-point number, a logical, or a date.

#ifndef VELORIN_PLATFORM_DB_FIELD_VALUE_H_
#define VELORIN_PLATFORM_DB_FIELD_VALUE_H_

#include <cstdint>
#include <string>
#include <variant>

// A date as a count of days since 30 December 1899; the fraction is the time
// of day. Dates of tables have no time part.
struct TDateTime {
  double value = 0;
  friend bool operator==(TDateTime, TDateTime) = default;
};

using TFieldValue =
    std::variant<std::monostate, std::string, std::int32_t, double, bool,
                 TDateTime>;

inline bool IsNullValue(const TFieldValue& value) {
  return std::holds_alternative<std::monostate>(value);
}

// True when year/month/day is a date of the calendar in years 1 to 9999.
bool IsValidDate(int year, int month, int day);

// The date of year/month/day (proleptic Gregorian); raises EDatabaseError
// for a date that does not exist.
TDateTime EncodeDate(int year, int month, int day);

// Year, month and day of the date part of `date`.
void DecodeDate(TDateTime date, int& year, int& month, int& day);

#endif  // VELORIN_PLATFORM_DB_FIELD_VALUE_H_
