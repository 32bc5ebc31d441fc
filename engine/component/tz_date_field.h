// TTzDateField: a D field shown and parsed through the engine's date picture
// (DD-MM-YYYY, MM/DD/YY, ...), so that grids show dates as the engine holds
// them.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_DATE_FIELD_H_
#define VELORIN_ENGINE_COMPONENT_TZ_DATE_FIELD_H_

#include <string>

#include "engine/dbf/date_picture.h"
#include "platform/db/typed_fields.h"

class TTzDateField : public TDateField {
 public:
  TTzDateField(std::string fieldName, const engine::DatePicture& picture);
  const engine::DatePicture& Picture() const { return picture_; }
  // Text is read in the picture (or as YYYYMMDD); blank text is no date.
  TFieldValue Coerce(const TFieldValue& value) const override;

 private:
  engine::DatePicture picture_;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_DATE_FIELD_H_
