/*
 * Maps a per-user key onto one settings file. The file's path is built from XDG_CONFIG_HOME, or
 * from the home folder when that is unusable. The key exists exactly when that path is a regular
 * file. Values are read through ReadProfile and written through UpdateProfile, all under the
 * single kSection section. Write failures reported by ProfileWriteError become false returns
 * rather than exceptions.
 */
#include "platform/user_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/profile_file.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// All values live in one section named after the key they stand for.
constexpr std::string_view kSection = "Software\\Velorin";

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Falls back to the password database when HOME is unset or empty, and then to the root folder.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

}  // namespace

fs::path UserStore::CurrentUserFile() {
  fs::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, so the file never depends on the current working
  // directory.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    config = xdg;
  } else {
    config = HomeFolder() / ".config";
  }
  return config / "velorin" / "personal-settings.ini";
}

UserStore UserStore::CurrentUser() { return UserStore(CurrentUserFile()); }

UserStore::UserStore(fs::path file) : file_(std::move(file)) {}

bool UserStore::KeyExists() const {
  std::error_code ec;
  return fs::is_regular_file(file_, ec);
}

bool UserStore::Open(bool create) {
  if (KeyExists()) return true;
  if (!create) return false;
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  if (ec) return false;
  try {
    // The callback returns true only when the file did not exist yet, so an existing key is left
    // untouched.
    UpdateProfile(file_, [](ProfileDocument&, bool existed) { return !existed; });
  } catch (const ProfileWriteError&) {
    return false;
  }
  // The result comes from checking the disk again, not from UpdateProfile's return value.
  return KeyExists();
}

std::optional<std::int32_t> UserStore::ReadInteger(std::string_view name) const {
  const auto value = ReadProfile(file_).Value(kSection, name);
  if (!value) return std::nullopt;
  return ParseProfileInteger(*value);
}

bool UserStore::WriteInteger(std::string_view name, std::int32_t value) {
  try {
    return UpdateProfile(file_, [&](ProfileDocument& doc, bool existed) {
      // Writing never creates the key: a value written after DeleteKey fails instead of bringing
      // the file back.
      if (!existed) return false;  // the key was deleted meanwhile
      doc.Set(kSection, name, std::to_string(value));
      return true;
    });
  } catch (const ProfileWriteError&) {
    return false;
  }
}

bool UserStore::DeleteKey() {
  std::error_code ec;
  // Removing a file that is not there sets no error, so deleting a missing key still returns true.
  fs::remove(file_, ec);
  return !ec;
}

}  // namespace platform
