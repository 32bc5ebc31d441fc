#include "data/record_id.h"

#include <exception>

#include "platform/guid.h"

namespace data {

std::string NewRecordId() {
  try {
    return platform::NewGuidText();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace data
