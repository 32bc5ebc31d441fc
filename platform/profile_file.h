// Profile (INI) files on disk, with the behaviour programs expect of the
// Windows profile functions (matching rules: profile_document.h).
//
// Reads never fail and never cache: each one reads the file as it is at that
// moment, and a missing or unreadable file reads as empty, so every value
// comes back as the caller's default.
//
// Writes rewrite the whole file atomically: the new content goes to a
// temporary file in the same folder, which then replaces the file by rename.
// A reader in another process therefore sees either the old or the new file,
// never half of one. Writers serialise on a lock of the folder, so two
// programs writing the same file at once do not lose each other's changes.
// A write that cannot be done raises ProfileWriteError naming the file; the
// file is then left as it was. Files are UTF-8 text; new files get LF line
// ends, CR LF is read as well.

#ifndef VELORIN_PLATFORM_PROFILE_FILE_H_
#define VELORIN_PLATFORM_PROFILE_FILE_H_

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_document.h"

namespace platform {

// A profile file could not be written (folder missing or read-only, disk
// full, file unreadable, or a value that cannot be stored on one line).
class ProfileWriteError : public std::runtime_error {
 public:
  ProfileWriteError(std::filesystem::path file, const std::string& reason);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// The whole file as it is now (empty when missing or unreadable).
ProfileDocument ReadProfile(const std::filesystem::path& file);

std::string ReadString(const std::filesystem::path& file,
                       std::string_view section, std::string_view key,
                       std::string_view defaultValue);

// A value that is not entirely a signed decimal 32-bit integer (blanks
// around it allowed) reads as defaultValue, as does a missing key.
int ReadInteger(const std::filesystem::path& file, std::string_view section,
                std::string_view key, int defaultValue);

bool KeyExists(const std::filesystem::path& file, std::string_view section,
               std::string_view key);
bool SectionExists(const std::filesystem::path& file, std::string_view section);
std::vector<std::string> ReadSectionNames(const std::filesystem::path& file);
std::vector<std::string> ReadSectionKeys(const std::filesystem::path& file,
                                         std::string_view section);

// Adds the section at the end when missing and the key at the end of its
// section when missing; everything else stays byte for byte.
void WriteString(const std::filesystem::path& file, std::string_view section,
                 std::string_view key, std::string_view value);
void WriteInteger(const std::filesystem::path& file, std::string_view section,
                  std::string_view key, int value);
void DeleteKey(const std::filesystem::path& file, std::string_view section,
               std::string_view key);
void DeleteSection(const std::filesystem::path& file, std::string_view section);

struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

// Several writes in one rewrite; the file ends up exactly as after writing
// the entries one by one in the given order.
void WriteStrings(const std::filesystem::path& file,
                  const std::vector<ProfileEntry>& entries);

// The general form of a write: reads the file under the writers' lock, lets
// `edit` change it, and rewrites the file when `edit` returns true. `existed`
// tells `edit` whether the file was there. Exceptions of `edit` propagate and
// leave the file untouched. Returns whether the file was rewritten.
bool UpdateProfile(
    const std::filesystem::path& file,
    const std::function<bool(ProfileDocument& doc, bool existed)>& edit);

}  // namespace platform

#endif  // VELORIN_PLATFORM_PROFILE_FILE_H_
