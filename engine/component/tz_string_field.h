// TTzStringField: a character field whose width counts the bytes the table
// stores (Windows-1252), not the bytes of the UTF-8 text it is given.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_STRING_FIELD_H_
#define VELORIN_ENGINE_COMPONENT_TZ_STRING_FIELD_H_

#include <string>

#include "platform/db/typed_fields.h"

class TTzStringField : public TStringField {
 public:
  TTzStringField(std::string fieldName, int size);
  // Text longer than the field's width (in stored characters) is refused.
  TFieldValue Coerce(const TFieldValue& value) const override;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_STRING_FIELD_H_
