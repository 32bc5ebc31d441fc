// Text forms of field values: the parsing and formatting the field classes
// share. Parsers return false for text that is not a value of the kind;
// empty (or all-blank) text parses as null.

#ifndef VELORIN_PLATFORM_DB_FIELD_TEXT_H_
#define VELORIN_PLATFORM_DB_FIELD_TEXT_H_

#include <cstdint>
#include <string>

#include "platform/db/field_value.h"

bool ParseInt32Text(const std::string& text, TFieldValue& value);
bool ParseFloatText(const std::string& text, TFieldValue& value);
// T, True, Y, Yes, 1 / F, False, N, No, 0, in any case.
bool ParseBooleanText(const std::string& text, TFieldValue& value);
// Day, month and year digit groups in the order of `format` (made of d, dd,
// m, mm, yy, yyyy and separators); yyyy-mm-dd is accepted too. A two-digit
// year below 50 is in the 2000s, else in the 1900s.
bool ParseDateText(const std::string& text, const std::string& format,
                   TFieldValue& value);

// Shortest text that reads back as the same number when decimals <= 0, else
// that text rounded half away from zero to `decimals` places. Always a '.'
// as the decimal point.
std::string FormatFloat(double number, int decimals);
std::string FormatDate(TDateTime date, const std::string& format);

#endif  // VELORIN_PLATFORM_DB_FIELD_TEXT_H_
