// The folder for temporary files: $TEMP, else $TMPDIR, else /tmp.

#ifndef VELORIN_PLATFORM_TEMP_DIR_H_
#define VELORIN_PLATFORM_TEMP_DIR_H_

#include <filesystem>

namespace platform {

// Read from the environment at each call; an empty variable counts as unset.
std::filesystem::path TempFolder();

}  // namespace platform

#endif  // VELORIN_PLATFORM_TEMP_DIR_H_
