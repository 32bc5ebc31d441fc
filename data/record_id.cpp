/*
 * Gets a new identifier text from the platform and turns a system failure into a DataError naming
 * the reason.
 */
#include "data/record_id.h"

#include <system_error>

#include "data/data_error.h"
#include "platform/guid.h"

namespace data {

std::string NewRecordId() {
  try {
    return platform::NewGuidText();
  } catch (const std::system_error& error) {
    throw DataError("No identifier for a new record: " + std::string(error.what()));
  }
}

}  // namespace data
