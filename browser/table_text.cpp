#include "browser/table_text.h"

#include <algorithm>

#include "engine/component/tz_text.h"
#include "platform/charset.h"

namespace browser {

std::string TrimRight(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string Quoted(const std::string& text) {
  std::string literal;
  std::size_t start = 0;
  do {
    // The longest piece from `start` that lacks one of the two quotes goes
    // in that quote; a piece ends only at a quote character, so it is never
    // empty after the first.
    const std::size_t single = std::min(text.find('\'', start), text.size());
    const std::size_t dbl = std::min(text.find('"', start), text.size());
    const char quote = single >= dbl ? '\'' : '"';
    const std::size_t end = std::max(single, dbl);
    if (!literal.empty()) literal += '+';
    literal += quote;
    literal.append(text, start, end - start);
    literal += quote;
    start = end;
  } while (start < text.size());
  return literal;
}

std::optional<std::string> SearchKey(const std::string& parentId,
                                     const std::string& typed) {
  const platform::Utf8ToCp1252Result converted = platform::Utf8ToCp1252(typed);
  if (!converted.ok()) return std::nullopt;
  const platform::Utf8ToCp1252Result id = platform::Utf8ToCp1252(parentId);
  std::string key = id.text + tz::UpperEngineText(converted.text);
  if (key.size() > kSearchKeyLength) key.resize(kSearchKeyLength);
  return platform::Cp1252ToUtf8(key);
}

}  // namespace browser
