#include "engine/component/tz_float_field.h"

#include "platform/db/database_error.h"

namespace {

int CheckedSize(const std::string& fieldName, int size) {
  if (size < 0 || size > 20) {
    throw EDatabaseError("Invalid size " + std::to_string(size) +
                         " for field '" + fieldName + "' (0 to 20)");
  }
  return size;
}

}  // namespace

TTzFloatField::TTzFloatField(std::string fieldName, int size, int decimals)
    : TFloatField(fieldName, CheckedSize(fieldName, size), decimals) {}
