#include "engine/component/tz_text.h"

#include "platform/charset.h"

namespace tz {

std::string ToEngineText(std::string_view utf8, bool oem,
                         std::string* unstorable) {
  platform::Utf8ToCp1252Result converted = platform::Utf8ToCp1252(utf8);
  std::u32string missing = converted.unrepresentable;
  if (oem) {
    for (char32_t c : platform::CannotStoreInCp850(converted.text)) {
      if (missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
  }
  if (unstorable != nullptr) *unstorable = platform::Utf32ToUtf8(missing);
  return std::move(converted.text);
}

std::string FromEngineText(std::string_view cp1252) {
  return platform::Cp1252ToUtf8(cp1252);
}

std::string_view TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view()
                                        : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return TrimRight(text.substr(first));
}

}  // namespace tz
