/*
 * A string field that checks its width against the text's stored length, as the table converts it,
 * and rejects text that does not fit with a database error.
 */
#include "engine/component/tz_string_field.h"

#include "engine/component/tz_text.h"
#include "platform/db/database_error.h"

TTzStringField::TTzStringField(std::string fieldName, int size)
    : TStringField(std::move(fieldName), size) {}

TFieldValue TTzStringField::Coerce(const TFieldValue& value) const {
  const auto* text = std::get_if<std::string>(&value);
  if (text == nullptr) return TStringField::Coerce(value);
  // The width counts what the table stores: one byte per character.
  const std::size_t stored = tz::ToEngineText(*text, false, nullptr).size();
  // Size 0 sets no limit; with Size 10, text that stores as 11 bytes throws.
  if (Size() > 0 && stored > static_cast<std::size_t>(Size())) {
    throw EDatabaseError("Value of " + std::to_string(stored) +
                         " characters does not fit field '" + FieldName() +
                         "' of " + std::to_string(Size()));
  }
  return *text;
}
