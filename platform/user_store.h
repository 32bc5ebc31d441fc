// The current user's registry key Software\Velorin\, kept as a small UTF-8
// profile file: $XDG_CONFIG_HOME/velorin/personal-settings.ini, or
// ~/.config/velorin/personal-settings.ini when XDG_CONFIG_HOME is unset or not
// an absolute path. The key holds 32-bit number values by name; names match
// without regard to case, as registry value names do.
//
// Like a registry key, the key must exist (Open with create) before values
// can be written to it, and deleting it removes all its values. Every write
// rewrites the file atomically (profile_file.h).

#ifndef VELORIN_PLATFORM_USER_STORE_H_
#define VELORIN_PLATFORM_USER_STORE_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class UserStore {
 public:
  // The store of the current user, located from the environment at the
  // moment of the call (tests point XDG_CONFIG_HOME at a temporary folder).
  static UserStore CurrentUser();
  static std::filesystem::path CurrentUserFile();

  // A store kept in the given file.
  explicit UserStore(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }

  bool KeyExists() const;

  // Opens the key; with `create`, creates it (and its folder) when missing.
  // Returns whether the key exists afterwards.
  bool Open(bool create);

  // The value, or nullopt when the key or the value is missing or the value
  // is not a 32-bit signed decimal number.
  std::optional<std::int32_t> ReadInteger(std::string_view name) const;

  // Fails (returns false) when the key does not exist or cannot be written.
  bool WriteInteger(std::string_view name, std::int32_t value);

  // Deletes the key with all its values. Returns false only when it exists
  // and cannot be removed.
  bool DeleteKey();

 private:
  std::filesystem::path file_;
};

}  // namespace platform

#endif  // VELORIN_PLATFORM_USER_STORE_H_
