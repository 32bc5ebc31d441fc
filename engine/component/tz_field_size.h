// The size check shared by the component's numeric fields.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_FIELD_SIZE_H_
#define VELORIN_ENGINE_COMPONENT_TZ_FIELD_SIZE_H_

#include <string>

namespace tz {

// `size` when it is 0 to 20 digits; otherwise raises EDatabaseError naming
// the field.
int CheckedSize(const std::string& fieldName, int size);

}  // namespace tz

#endif  // VELORIN_ENGINE_COMPONENT_TZ_FIELD_SIZE_H_
