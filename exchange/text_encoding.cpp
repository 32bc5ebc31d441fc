/*
 * Decides whether bytes are well-formed UTF-8 and otherwise hands them to tz::FromEngineText; it
 * also counts, cuts, trims and lowercases UTF-8 text. DetectCharset and AnyToUtf8 both decide by
 * IsUtf8, so one malformed sequence anywhere sends the whole text down the Windows-1252 path.
 */
#include "exchange/text_encoding.h"

#include "engine/component/tz_text.h"

namespace exchange {

bool IsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    size_t length = 0;
    unsigned min = 0;
    unsigned value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2, min = 0x80, value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, min = 0x800, value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, value = c & 0x07;
    } else {
      return false;
    }
    // A multi-byte sequence cut off by the end of the input makes the text not UTF-8.
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, values above U+10FFFF and surrogates. For example, C3 A9 gives (0x03
    // << 6) | 0x29 = 0xE9, which is at least 0x80 and so valid, while C0 80 gives 0 below 0x80 and
    // is rejected.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string_view WithoutBom(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

// The mark is dropped only for the check; DetectCharset leaves it in the bytes.
Charset DetectCharset(std::string_view bytes) {
  return IsUtf8(WithoutBom(bytes)) ? Charset::Utf8 : Charset::Windows1252;
}

std::string ToUtf8(std::string_view bytes, Charset charset) {
  if (charset == Charset::Utf8) return std::string(bytes);
  return tz::FromEngineText(bytes);
}

std::string AnyToUtf8(std::string_view bytes) {
  return ToUtf8(bytes, IsUtf8(bytes) ? Charset::Utf8 : Charset::Windows1252);
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) {
    // Counts every byte that is not a continuation byte (10xxxxxx), so each character's lead byte
    // counts once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string FirstCharacters(std::string_view utf8, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      // Cuts before the lead byte of character count + 1. "héllo" with count 2 gives "hé", count 0
      // gives empty text, and a shorter text comes back whole.
      if (seen == count) return std::string(utf8.substr(0, i));
      ++seen;
    }
  }
  return std::string(utf8);
}

std::string Trimmed(std::string_view text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  // Empty or all-blank text gives empty text.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Bytes of non-ASCII characters pass unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

}  // namespace exchange
