/*
 * Chooses the database folder from the configured key when it names an existing directory, else
 * the default beside the program.
 */
#include "settings/database_path.h"

#include <string>
#include <system_error>

#include "platform/profile_file.h"
#include "settings/default_settings.h"

std::filesystem::path ResolveDatabasePath(const SettingsFiles& files,
                                          const std::filesystem::path& programFolder) {
  const std::string configured = platform::ReadString(files.System01(), "1", "1", "");
  // The error_code overload keeps is_directory from throwing: any error counts as not a directory
  // and falls back to the default.
  std::error_code ec;
  if (!configured.empty() && std::filesystem::is_directory(configured, ec)) {
    return configured;
  }
  return DefaultDatabasePath(programFolder);
}
