/*
 * Shows D field values in the engine's date picture, lower-cased as a display format, and reads
 * text back through the same picture into date values. Other value kinds go to TDateField
 * unchanged.
 */
#include "engine/component/tz_date_field.h"

#include "base/ascii.h"
#include "platform/db/database_error.h"

namespace {

// The picture as a display format of TDateField: "DD-MM-YYYY" -> "dd-mm-yyyy".
std::string FormatOf(const engine::DatePicture& picture) {
  return ascii::ToLower(picture.Picture());
}

}  // namespace

TTzDateField::TTzDateField(std::string fieldName,
                           const engine::DatePicture& picture)
    : TDateField(std::move(fieldName)), picture_(picture) {
  SetDisplayFormat(FormatOf(picture_));
}

TFieldValue TTzDateField::Coerce(const TFieldValue& value) const {
  const auto* text = std::get_if<std::string>(&value);
  if (text == nullptr) return TDateField::Coerce(value);
  std::string stored;
  if (!picture_.ToStored(*text, &stored)) InvalidValue(*text, "date");
  // Blank stored text is no date: a null value.
  if (stored.find_first_not_of(' ') == std::string::npos) return {};
  // The stored form is YYYYMMDD, read as four, two and two digits and checked as a real date
  // before encoding.
  const int year = std::stoi(stored.substr(0, 4));
  const int month = std::stoi(stored.substr(4, 2));
  const int day = std::stoi(stored.substr(6, 2));
  if (!IsValidDate(year, month, day)) InvalidValue(*text, "date");
  return EncodeDate(year, month, day);
}
