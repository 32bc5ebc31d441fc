/*
 * Implements the field classes for each type. Each Coerce turns an incoming value into the field's
 * own kind or into null, and hands any value it cannot convert to InvalidValue. Each FormatValue
 * renders a stored value as text and gives empty text for any other kind. Parsing and formatting
 * go through the field_text functions. AnyValueText gives the text of any kind, both for string
 * and memo fields and for the text of refused values.
 */
#include "platform/db/typed_fields.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/db/database_error.h"
#include "platform/db/field_text.h"

namespace {

// Text of any value, for string and memo fields that are given one.
std::string AnyValueText(const TFieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return std::to_string(*number);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    // With 0 decimals, FormatFloat gives the shortest text that reads back as the same number, so
    // 0.1 becomes "0.1".
    return FormatFloat(*real, 0);
  }
  if (const auto* logical = std::get_if<bool>(&value)) {
    return *logical ? "True" : "False";
  }
  if (const auto* date = std::get_if<TDateTime>(&value)) {
    // Uses a fixed pattern, whatever display format a date field may have.
    return FormatDate(*date, "dd-mm-yyyy");
  }
  // Null gives empty text.
  return {};
}

}  // namespace

// --- TStringField ---------------------------------------------------------

TStringField::TStringField(std::string fieldName, int size)
    : TField(std::move(fieldName), ftString, size) {}

TFieldValue TStringField::Coerce(const TFieldValue& value) const {
  // Null passes through without the size check.
  if (IsNullValue(value)) return value;
  std::string text = AnyValueText(value);
  // Compares the std::string size, which is in bytes. For example, with Size 5 the integer 123456
  // becomes "123456", which is 6 long and is refused. Size 0 skips the check.
  if (Size() > 0 && static_cast<int>(text.size()) > Size()) {
    throw EDatabaseError("Value of " + std::to_string(text.size()) +
                         " characters does not fit field '" + FieldName() +
                         "' of " + std::to_string(Size()));
  }
  return text;
}

int TStringField::DefaultDisplayWidth() const {
  // Size 0 means no limit, so display falls back to 20 columns.
  return Size() > 0 ? Size() : 20;
}

// --- TIntegerField --------------------------------------------------------

TIntegerField::TIntegerField(std::string fieldName, int size)
    : TField(std::move(fieldName), ftInteger, size) {
  SetAlignment(taRightJustify);
}

std::string TIntegerField::FormatValue(const TFieldValue& value,
                                       bool) const {
  // The display flag is ignored; null and other kinds give empty text.
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return std::to_string(*number);
  }
  return {};
}

TFieldValue TIntegerField::Coerce(const TFieldValue& value) const {
  if (IsNullValue(value) || std::holds_alternative<std::int32_t>(value)) {
    return value;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    TFieldValue parsed;
    // Empty or blank text parses as null, so it clears the field instead of being refused.
    if (!ParseInt32Text(*text, parsed)) InvalidValue(*text, "integer");
    return parsed;
  }
  if (const auto* real = std::get_if<double>(&value)) {
    // std::round goes half away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is checked
    // after rounding: 2147483647.4 is accepted, but 2147483647.5 rounds to 2147483648 and is
    // refused. NaN fails both comparisons and falls through.
    const double rounded = std::round(*real);
    if (rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(rounded);
    }
  }
  // Booleans, dates and out-of-range or non-finite numbers end here.
  InvalidValue(AnyValueText(value), "integer");
}

int TIntegerField::DefaultDisplayWidth() const {
  // 11 columns hold "-2147483648".
  return Size() > 0 ? Size() : 11;
}

// --- TFloatField ----------------------------------------------------------

TFloatField::TFloatField(std::string fieldName, int size, int decimals)
    : TField(std::move(fieldName), ftFloat, size),
      decimals_(decimals < 0 ? 0 : decimals) {
  SetAlignment(taRightJustify);
}

void TFloatField::SetDecimals(int decimals) {
  // Negative decimals clamp to 0, which FormatFloat treats as shortest text.
  decimals_ = decimals < 0 ? 0 : decimals;
}

std::string TFloatField::FormatValue(const TFieldValue& value,
                                     bool display) const {
  if (const auto* real = std::get_if<double>(&value)) {
    // Only display text uses decimals_. With 2 decimals, 3.14159 shows as "3.14", while the
    // non-display text stays "3.14159" so it reads back exactly.
    return FormatFloat(*real, display ? decimals_ : 0);
  }
  return {};
}

TFieldValue TFloatField::Coerce(const TFieldValue& value) const {
  if (IsNullValue(value)) return value;
  if (const auto* real = std::get_if<double>(&value)) {
    // Infinities and NaN are refused.
    if (!std::isfinite(*real)) InvalidValue(FormatFloat(*real, 0), "floating-point");
    return value;
  }
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    // Every 32-bit integer is exact in a double.
    return static_cast<double>(*number);
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    TFieldValue parsed;
    if (!ParseFloatText(*text, parsed)) InvalidValue(*text, "floating-point");
    return parsed;
  }
  // Booleans and dates are refused.
  InvalidValue(AnyValueText(value), "floating-point");
}

int TFloatField::DefaultDisplayWidth() const {
  return Size() > 0 ? Size() : 15;
}

// --- TDateField -----------------------------------------------------------

TDateField::TDateField(std::string fieldName)
    : TField(std::move(fieldName), ftDate, 0) {}

void TDateField::SetDisplayFormat(const std::string& format) {
  // An empty format resets to the default, so formatting and parsing always have a pattern.
  displayFormat_ = format.empty() ? "dd-mm-yyyy" : format;
}

std::string TDateField::FormatValue(const TFieldValue& value, bool) const {
  if (const auto* date = std::get_if<TDateTime>(&value)) {
    return FormatDate(*date, displayFormat_);
  }
  return {};
}

TFieldValue TDateField::Coerce(const TFieldValue& value) const {
  if (IsNullValue(value)) return value;
  if (const auto* date = std::get_if<TDateTime>(&value)) {
    // Drops the time of day with floor, so 45000.75 becomes 45000 and -0.5 becomes -1.
    return TDateTime{std::floor(date->value)};
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    TFieldValue parsed;
    // Parsing uses the same pattern as display, so shown text reads back. With "mm/dd/yy",
    // "03/04/25" is 4 March 2025, because a year below 50 is in the 2000s.
    if (!ParseDateText(*text, displayFormat_, parsed)) {
      InvalidValue(*text, "date");
    }
    return parsed;
  }
  // Integers, numbers and booleans are refused.
  InvalidValue(AnyValueText(value), "date");
}

// 10 columns fit "dd-mm-yyyy".
int TDateField::DefaultDisplayWidth() const { return 10; }

// --- TBooleanField --------------------------------------------------------

TBooleanField::TBooleanField(std::string fieldName)
    : TField(std::move(fieldName), ftBoolean, 0) {}

std::string TBooleanField::FormatValue(const TFieldValue& value,
                                       bool) const {
  if (const auto* logical = std::get_if<bool>(&value)) {
    return *logical ? "True" : "False";
  }
  return {};
}

TFieldValue TBooleanField::Coerce(const TFieldValue& value) const {
  if (IsNullValue(value) || std::holds_alternative<bool>(value)) return value;
  if (const auto* text = std::get_if<std::string>(&value)) {
    TFieldValue parsed;
    if (!ParseBooleanText(*text, parsed)) InvalidValue(*text, "boolean");
    return parsed;
  }
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    // Any non-zero integer is true, so -1 gives true.
    return *number != 0;
  }
  // Floating-point numbers and dates are refused.
  InvalidValue(AnyValueText(value), "boolean");
}

// 5 columns fit "False".
int TBooleanField::DefaultDisplayWidth() const { return 5; }

// --- TMemoField -----------------------------------------------------------

TMemoField::TMemoField(std::string fieldName, int size)
    : TField(std::move(fieldName), ftMemo, size) {}

TFieldValue TMemoField::Coerce(const TFieldValue& value) const {
  if (IsNullValue(value)) return value;
  // Unlike TStringField, there is no length check; values of any kind become text.
  return AnyValueText(value);
}

int TMemoField::DefaultDisplayWidth() const { return 10; }
