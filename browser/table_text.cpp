#include "browser/table_text.h"

#include "engine/component/tz_text.h"
#include "platform/charset.h"

namespace browser {

std::string TrimRight(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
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
