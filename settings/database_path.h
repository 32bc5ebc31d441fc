// The database folder the add-in uses.

#ifndef VELORIN_SETTINGS_DATABASE_PATH_H_
#define VELORIN_SETTINGS_DATABASE_PATH_H_

#include <filesystem>

#include "settings/settings_files.h"

// [1] 1 of system01.ini when it is not empty and names an existing folder;
// otherwise, silently, the "vrDatabase" folder beside the program file
// (which need not exist yet: the data module creates it).
std::filesystem::path ResolveDatabasePath(const SettingsFiles& files,
                                          const std::filesystem::path& programFolder);

#endif  // VELORIN_SETTINGS_DATABASE_PATH_H_
