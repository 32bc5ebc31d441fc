// Case rules for the letters a to z only.
//
// Names of fields, tags, aliases, settings keys and country codes compare
// and upper-case by these rules; every other byte (digits, Windows-1252
// letters with accents, code page 850 bytes) stays as it is, whatever the
// locale of the machine.

#ifndef VELORIN_BASE_ASCII_H_
#define VELORIN_BASE_ASCII_H_

#include <string>
#include <string_view>

namespace ascii {

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpper(c);
  return out;
}

inline std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToLower(c);
  return out;
}

inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

}  // namespace ascii

#endif  // VELORIN_BASE_ASCII_H_
