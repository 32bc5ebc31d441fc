/*
 * Derives table and companion file names from a path. The extension is a dot after the last slash.
 * A path without one gets .DBF, or .dbf when only that file exists. A companion's extension
 * follows the case of the table's extension.
 */
#include "engine/dbf/table_path.h"

#include "base/ascii.h"
#include "platform/file.h"

namespace engine {
namespace {

size_t ExtensionDot(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return std::string::npos;
  // A dot before the last slash belongs to a folder, as in data.v2/orders, so the path has no
  // extension.
  if (slash != std::string::npos && dot < slash) return std::string::npos;
  return dot;
}

bool IsAllLower(const std::string& s) {
  bool any = false;
  for (char c : s) {
    if (ascii::IsUpper(c)) return false;
    any = any || ascii::IsLower(c);
  }
  return any;
}

}  // namespace

bool HasExtension(const std::string& path) {
  return ExtensionDot(path) != std::string::npos;
}

std::string TablePathWithExtension(const std::string& path) {
  if (HasExtension(path)) return path;
  std::string upper = path + ".DBF";
  std::string lower = path + ".dbf";
  if (!platform::FileExists(upper) && platform::FileExists(lower)) return lower;
  return upper;
}

std::string CompanionPath(const std::string& table_path, const std::string& ext) {
  size_t dot = ExtensionDot(table_path);
  std::string stem = dot == std::string::npos ? table_path : table_path.substr(0, dot);
  std::string table_ext = dot == std::string::npos ? "" : table_path.substr(dot + 1);
  // An all-lowercase table extension prefers a lowercase companion; any other, including none,
  // keeps ext as given. The other case wins only when just it exists.
  std::string preferred = stem + "." + (IsAllLower(table_ext) ? ascii::ToLower(ext) : ext);
  std::string other = stem + "." + (IsAllLower(table_ext) ? ext : ascii::ToLower(ext));
  if (!platform::FileExists(preferred) && platform::FileExists(other)) return other;
  return preferred;
}

std::string TableBaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace engine
