/*
 * Trims blanks from either end, builds capped runs of spaces and measures UTF-8 characters, all
 * byte by byte over UTF-8 text.
 */
#include "output/text_rules.h"

#include <algorithm>

namespace output {

namespace {

// The unsigned cast keeps bytes 0x80 and up, the parts of UTF-8 characters, from counting as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string TrimLeadingBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  return std::string(text.substr(begin));
}

std::string Spaces(int count) {
  if (count <= 0) return {};
  return std::string(static_cast<std::size_t>(std::min(count, kMaxRepeat)),
                     ' ');
}

// `pos` must lie inside `text`. C3 A9 gives 2; C3 followed by 'x', or C3 as the last byte, gives
// 1.
std::size_t Utf8CharLength(std::string_view text, std::size_t pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(text[pos + i])) return 1;
  }
  return length;
}

}  // namespace output
