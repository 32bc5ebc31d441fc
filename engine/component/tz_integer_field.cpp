#include "engine/component/tz_integer_field.h"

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

TTzIntegerField::TTzIntegerField(std::string fieldName, int size)
    : TIntegerField(fieldName, CheckedSize(fieldName, size)) {}
