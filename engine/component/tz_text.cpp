/*
 * Converts text between callers' UTF-8 and the engine's Windows-1252, names the characters that
 * cannot be stored, trims spaces and upper-cases as UPPER does. ToEngineText converts through
 * platform::Utf8ToCp1252 and, when oem is set, adds what code page 850 cannot hold. It then orders
 * those characters by decoding the original UTF-8 with CodePoints.
 */
#include "engine/component/tz_text.h"

#include "engine/expr/expr_text.h"
#include "platform/charset.h"

namespace tz {

namespace {

// The code points of a UTF-8 text; a malformed sequence reads as U+FFFD, as
// the conversion to Windows-1252 counts it.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The length comes from the lead byte: C3 (110xxxxx) gives 2, E2 gives 3, F0 gives 4, and a
    // stray continuation byte such as A9 gives 0 and so is invalid. For C3 A9, c starts as 0x03
    // and becomes 0x03 << 6 | 0x29 = 0xE9.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                 : (lead >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? lead
               : length == 2 ? (lead & 0x1Fu)
               : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      out.push_back(U'\uFFFD');
      // Only one byte is consumed, so a truncated sequence yields one U+FFFD for its lead byte and
      // its remaining bytes are decoded afresh.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

std::string ToEngineText(std::string_view utf8, bool oem,
                         std::string* unstorable) {
  platform::Utf8ToCp1252Result converted = platform::Utf8ToCp1252(utf8);
  // With nowhere to report, the naming work is skipped.
  if (unstorable == nullptr) return std::move(converted.text);
  std::u32string missing = converted.unrepresentable;
  if (oem) missing += platform::CannotStoreInCp850(converted.text);
  // Named in the order they appear in the text, each once.
  std::u32string ordered;
  if (!missing.empty()) {
    for (char32_t c : CodePoints(utf8)) {
      if (missing.find(c) != std::u32string::npos &&
          ordered.find(c) == std::u32string::npos) {
        ordered.push_back(c);
      }
    }
  }
  // Whatever this reading of the text did not meet is still named.
  for (char32_t c : missing) {
    if (ordered.find(c) == std::u32string::npos) ordered.push_back(c);
  }
  *unstorable = platform::Utf32ToUtf8(ordered);
  return std::move(converted.text);
}

std::string FromEngineText(std::string_view cp1252) {
  return platform::Cp1252ToUtf8(cp1252);
}

std::string_view TrimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  // An empty or all-space text gives an empty view; otherwise the view still points into `text`.
  return last == std::string_view::npos ? std::string_view()
                                        : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return TrimRight(text.substr(first));
}

std::string UpperEngineText(std::string_view cp1252) {
  std::string upper(cp1252);
  engine::UpperWin1252(upper);
  return upper;
}

}  // namespace tz
