/*
 * Turns a name into a comparison key, one code point at a time, and looks that key up in the
 * generated table of name keys. ASCII letters and digits are kept in small letters, and the rest
 * of ASCII is dropped. Combining marks, general punctuation and the replacement character are
 * dropped too. Every other character is folded through the sorted fold table, or else kept as
 * UTF-8.
 */
#include "countries/country_names.h"

#include <algorithm>
#include <cstring>

#include "countries/world_countries_data.h"
#include "platform/charset.h"

namespace countries {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsAsciiLetterOrDigit(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= U'0' && c <= U'9');
}

// Combining marks, general punctuation (dashes, quotes, spaces) and
// malformed bytes say nothing about the name.
bool IsLeftOut(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x206F) ||
         c == kReplacementCharacter;
}

const LetterFold* FindFold(char32_t c) {
  const LetterFold* first = kLetterFolds;
  const LetterFold* last = kLetterFolds + kLetterFoldCount;
  // A binary search, so kLetterFolds must be sorted by code point, or folds are missed.
  const LetterFold* it = std::lower_bound(
      first, last, c,
      [](const LetterFold& fold, char32_t cp) { return fold.codePoint < cp; });
  return it != last && it->codePoint == c ? it : nullptr;
}

}  // namespace

std::string CountryNameKey(std::string_view name) {
  std::string key;
  for (const char32_t c : platform::Utf8ToUtf32(name)) {
    if (c < 0x80) {
      if (IsAsciiLetterOrDigit(c)) {
        const char ch = static_cast<char>(c);
        // For example, "UK" gives "uk", and the hyphen and blank in "Guinea-Bissau" add nothing.
        key += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
      }
    } else if (IsLeftOut(c)) {
      continue;
    } else if (const LetterFold* fold = FindFold(c)) {
      key += fold->replacement;
    } else {
      key += platform::Utf32ToUtf8(std::u32string_view(&c, 1));
    }
  }
  return key;
}

std::string CountryCodeForName(std::string_view name) {
  const std::string key = CountryNameKey(name);
  // A name of only blanks, punctuation or marks gives an empty key, which matches nothing.
  if (key.empty()) return {};
  const NameKeyEntry* first = kCountryNameKeys;
  const NameKeyEntry* last = kCountryNameKeys + kCountryNameKeyCount;
  // Byte order, as the generator sorted them.
  const NameKeyEntry* it = std::lower_bound(
      first, last, key, [](const NameKeyEntry& entry, const std::string& k) {
        return std::strcmp(entry.key, k.c_str()) < 0;
      });
  // lower_bound finds the first key not below this one, and only an exact match counts.
  if (it == last || key != it->key) return {};
  return it->code;
}

}  // namespace countries
