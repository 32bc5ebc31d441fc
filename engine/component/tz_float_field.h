// TTzFloatField: an N or F field with decimals, held as a floating-point
// number. Its size (digits) is 0 to 20.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_FLOAT_FIELD_H_
#define VELORIN_ENGINE_COMPONENT_TZ_FLOAT_FIELD_H_

#include <string>

#include "platform/db/typed_fields.h"

class TTzFloatField : public TFloatField {
 public:
  // A size outside 0 to 20 raises EDatabaseError.
  TTzFloatField(std::string fieldName, int size, int decimals);
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_FLOAT_FIELD_H_
