// A profile (INI) file held in memory, with the matching rules of the Windows
// profile functions:
//   - a section line is "[name]"; a value line is "key=value";
//   - section names and keys match without regard to (ASCII) case; the
//     first section of a name and the first key of a name in it are the ones
//     that count;
//   - blanks around keys and values are removed, and one pair of enclosing
//     quotes ("..." or '...') is stripped from a value;
//   - a key with an empty value exists;
//   - lines starting with ';', lines without '=' and lines before the first
//     section are kept but never match a key.
//
// Edits keep every line they do not touch byte for byte, in order, with its
// own line end; lines added take the line end of the file (LF for a new file),
// so a file written with CR LF stays CR LF. A UTF-8 byte-order mark is kept.
//
// The class does no I/O; profile_file.h reads and writes whole files with it.

#ifndef VELORIN_PLATFORM_PROFILE_DOCUMENT_H_
#define VELORIN_PLATFORM_PROFILE_DOCUMENT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument {
 public:
  ProfileDocument() = default;

  // Parses file content; never fails (anything unrecognised is kept as-is).
  static ProfileDocument Parse(std::string_view text);

  // The content to write back.
  std::string Text() const;

  // The value of a key, already trimmed and unquoted; nullopt when the
  // section or the key is missing.
  std::optional<std::string> Value(std::string_view section,
                                   std::string_view key) const;
  bool HasKey(std::string_view section, std::string_view key) const {
    return Value(section, key).has_value();
  }
  bool HasSection(std::string_view section) const;

  // Section names in file order, each once (the first spelling).
  std::vector<std::string> SectionNames() const;
  // Keys of the first section of that name in file order, each once.
  std::vector<std::string> SectionKeys(std::string_view section) const;

  // Writes one value: replaces the first matching key line of the section,
  // or adds the key after the section's last key, or adds the section at the
  // end of the file. Throws std::invalid_argument for a section, key or value
  // that cannot be stored as one line (see CheckStorable).
  void Set(std::string_view section, std::string_view key,
           std::string_view value);

  // Removes every line of that key in the first section of the name.
  // Returns false when there was none.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes every section of that name with all its lines.
  bool DeleteSection(std::string_view section);

  // Why a section/key/value cannot be written, or empty when it can. A line
  // break would let a value start a new key or section of its own; a ']' in
  // a section name or '=' in a key would be read back as a different name.
  static std::string CheckStorable(std::string_view section,
                                   std::string_view key,
                                   std::string_view value);

 private:
  struct Line {
    std::string text;  // without line end
    std::string end;   // "\n", "\r\n" or "" (last line without end)
  };

  // Index range [begin, end) of the first section's body (lines after its
  // header); nullopt when there is no such section.
  struct Range {
    size_t header;
    size_t begin;
    size_t end;
  };
  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;
  void EnsureLastLineEnded();

  std::string bom_;
  std::vector<Line> lines_;
  std::string newline_ = "\n";
};

// ASCII-only case-insensitive equality, as profile names are compared.
bool ProfileNamesEqual(std::string_view a, std::string_view b);

// Strict integer parse used for profile and registry numbers: optional blanks
// around, an optional sign and decimal digits only, within 32 bits.
std::optional<int> ParseProfileInteger(std::string_view text);

}  // namespace platform

#endif  // VELORIN_PLATFORM_PROFILE_DOCUMENT_H_
