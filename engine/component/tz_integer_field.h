// TTzIntegerField: an N or F field without decimals, held as a 32-bit
// integer. Its size (digits) is 0 to 20.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_INTEGER_FIELD_H_
#define VELORIN_ENGINE_COMPONENT_TZ_INTEGER_FIELD_H_

#include <string>

#include "platform/db/typed_fields.h"

class TTzIntegerField : public TIntegerField {
 public:
  // A size outside 0 to 20 raises EDatabaseError.
  TTzIntegerField(std::string fieldName, int size);
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_INTEGER_FIELD_H_
