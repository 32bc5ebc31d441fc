#include "data/database_folder.h"

#include <filesystem>
#include <system_error>

namespace data {

bool ForceDirectories(const std::string& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path path(folder);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path, error);
  // Checked again rather than trusting the result: another workstation may
  // have made it meanwhile, and a trailing separator makes
  // create_directories report false for a folder it did create.
  return std::filesystem::is_directory(path, error);
}

std::string ForceDirectoriesError(const std::string& folder) {
  return "Error: ForceDirectories\rCannot create the following directory: " +
         folder;
}

std::string TableFilePath(const std::string& folder, std::string_view fileName) {
  std::string path = folder;
  path += static_cast<char>(std::filesystem::path::preferred_separator);
  path += fileName;
  return path;
}

}  // namespace data
