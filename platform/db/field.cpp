/*
 * Implements a field's column properties and reads and writes its value through the owning data
 * set. Each layout setter stores only a changed value and then reports a layout change to the data
 * set. Value reads the data set's FieldValue, and SetValue hands the result of the derived class's
 * Coerce to SetFieldValue. The As* conversions parse text with the field_text.h helpers, read null
 * as 0, false or day 0, and raise through InvalidValue for anything left that cannot be converted.
 */
#include "platform/db/field.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/db/data_set.h"
#include "platform/db/database_error.h"
#include "platform/db/field_text.h"

// A negative size is stored as 0.
TField::TField(std::string fieldName, TFieldType dataType, int size)
    : fieldName_(std::move(fieldName)),
      dataType_(dataType),
      size_(size < 0 ? 0 : size) {}

TField::~TField() = default;

// Without a data set the call is ignored and the index stays as it was.
void TField::SetIndex(int index) {
  if (dataSet_ != nullptr) dataSet_->MoveField(*this, index);
}

void TField::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  LayoutChanged();
}

std::string TField::DisplayLabel() const {
  return displayLabel_.empty() ? fieldName_ : displayLabel_;
}

void TField::SetDisplayLabel(const std::string& label) {
  if (displayLabel_ == label) return;
  displayLabel_ = label;
  LayoutChanged();
}

int TField::DisplayWidth() const {
  return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth();
}

void TField::SetDisplayWidth(int width) {
  // A negative width becomes 0, which DisplayWidth reads as "use the type's default".
  if (width < 0) width = 0;
  if (displayWidth_ == width) return;
  displayWidth_ = width;
  LayoutChanged();
}

void TField::SetAlignment(TAlignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  LayoutChanged();
}

// A sized field defaults to its size; others default to 10 characters.
int TField::DefaultDisplayWidth() const { return size_ > 0 ? size_ : 10; }

void TField::LayoutChanged() {
  if (dataSet_ != nullptr) dataSet_->FieldLayoutChanged();
}

TFieldValue TField::Value() const {
  // A field without a data set reads as null.
  if (dataSet_ == nullptr) return {};
  return dataSet_->FieldValue(*this);
}

bool TField::IsNull() const { return IsNullValue(Value()); }

std::string TField::AsString() const { return FormatValue(Value(), false); }

std::string TField::DisplayText() const { return FormatValue(Value(), true); }

// At this level only string values have text; null and every other kind give empty text.
std::string TField::FormatValue(const TFieldValue& value, bool) const {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

void TField::InvalidValue(const std::string& text, const char* what) const {
  throw EDatabaseError("'" + text + "' is not a valid " + what +
                       " value for field '" + fieldName_ + "'");
}

// Text is parsed first, so "  42 " gives 42 and blank text becomes null and then 0. A double is
// rounded half away from zero (2.5 gives 3, -2.5 gives -3); a double outside the int32 range, a
// boolean or a date is rejected.
std::int32_t TField::AsInteger() const {
  TFieldValue value = Value();
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!ParseInt32Text(*text, value)) InvalidValue(*text, "integer");
  }
  if (IsNullValue(value)) return 0;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* real = std::get_if<double>(&value)) {
    const double rounded = std::round(*real);
    if (rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(rounded);
    }
  }
  // Reached for any value the branches above did not return; InvalidValue never returns, so no
  // return statement follows.
  InvalidValue(FormatValue(value, false), "integer");
}

// A date reads as its day number; a boolean is rejected.
double TField::AsFloat() const {
  TFieldValue value = Value();
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!ParseFloatText(*text, value)) InvalidValue(*text, "floating-point");
  }
  if (IsNullValue(value)) return 0;
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* date = std::get_if<TDateTime>(&value)) return date->value;
  InvalidValue(FormatValue(value, false), "floating-point");
}

// An integer reads as true when nonzero, and text such as "yes", "T" or "1" parses to true;
// doubles and dates are rejected.
bool TField::AsBoolean() const {
  TFieldValue value = Value();
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!ParseBooleanText(*text, value)) InvalidValue(*text, "boolean");
  }
  if (IsNullValue(value)) return false;
  if (const auto* logical = std::get_if<bool>(&value)) return *logical;
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return *number != 0;
  }
  InvalidValue(FormatValue(value, false), "boolean");
}

// Text is parsed as day-month-year, or as year-month-day when it starts with a four-digit group; a
// number is taken as the day count.
TDateTime TField::AsDateTime() const {
  TFieldValue value = Value();
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (!ParseDateText(*text, "dd-mm-yyyy", value)) {
      InvalidValue(*text, "date");
    }
  }
  if (IsNullValue(value)) return {};
  if (const auto* date = std::get_if<TDateTime>(&value)) return *date;
  if (const auto* real = std::get_if<double>(&value)) return TDateTime{*real};
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    return TDateTime{static_cast<double>(*number)};
  }
  InvalidValue(FormatValue(value, false), "date");
}

void TField::SetValue(const TFieldValue& value) {
  if (dataSet_ == nullptr) {
    throw EDatabaseError("Field '" + fieldName_ + "' has no dataset");
  }
  // Coerce runs before the data set sees anything, so a failed conversion throws and nothing is
  // stored.
  dataSet_->SetFieldValue(*this, Coerce(value));
}
