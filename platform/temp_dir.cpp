/*
 * Returns the first of TEMP and TMPDIR that is set and non-empty, falling back to /tmp.
 */
#include "platform/temp_dir.h"

#include <cstdlib>

namespace platform {

std::filesystem::path TempFolder() {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return "/tmp";
}

}  // namespace platform
