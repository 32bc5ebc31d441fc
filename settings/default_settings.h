// Writing the defaults of the three settings files. Both programs do this at
// start, before reading anything, so that every key exists afterwards.

#ifndef VELORIN_SETTINGS_DEFAULT_SETTINGS_H_
#define VELORIN_SETTINGS_DEFAULT_SETTINGS_H_

#include <filesystem>
#include <string>

#include "settings/settings_files.h"

// Writes the default of every missing key of system01.ini and of the "NL"
// and "AU" sections of system02.ini (both whatever the language), never
// touching an existing value (a key with an empty value exists). Creates
// system03.ini with the default salutation titles only when that file does
// not exist; missing sections of an existing file stay missing.
// `language` (kDutch/kEnglish) decides the default country and [5] 10;
// `programFolder` is the folder of the program file, in which the default
// database folder "vrDatabase" lies.
// Throws platform::ProfileWriteError (naming the file) when a file cannot be
// written.
void WriteDefaultSettings(const SettingsFiles& files, int language,
                          const std::filesystem::path& programFolder);

// The default database folder: the program folder with its trailing
// separator followed by "vrDatabase".
std::string DefaultDatabasePath(const std::filesystem::path& programFolder);

#endif  // VELORIN_SETTINGS_DEFAULT_SETTINGS_H_
