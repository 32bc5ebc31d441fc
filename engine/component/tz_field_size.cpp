/*
 * Validates a numeric field's digit count inside constructor initializer lists; both bounds count,
 * so 0 and 20 pass while -1 or 21 raise.
 */
#include "engine/component/tz_field_size.h"

#include "platform/db/database_error.h"

namespace tz {

int CheckedSize(const std::string& fieldName, int size) {
  if (size < 0 || size > 20) {
    throw EDatabaseError("Invalid size " + std::to_string(size) + " for field '" + fieldName +
                         "' (0 to 20)");
  }
  return size;
}

}  // namespace tz
