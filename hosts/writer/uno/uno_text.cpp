/*
 * Converts between UTF-8 strings and the office's UTF-16 strings, and maps line ends to the single
 * "\r" paragraph mark in both directions.
 */
#include "hosts/writer/uno/uno_text.h"

namespace writer {

rtl::OUString ToOUString(std::string_view utf8) {
  return rtl::OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()),
                       RTL_TEXTENCODING_UTF8);
}

std::string ToUtf8(const rtl::OUString& text) {
  rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  return std::string(bytes.getStr(), static_cast<size_t>(bytes.getLength()));
}

rtl::OUString ToWriterText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    char c = utf8[i];
    // A CR followed by LF skips the LF, so the pair yields one "\r"; a lone LF is turned into "\r"
    // below.
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    text += (c == '\n') ? '\r' : c;
  }
  return ToOUString(text);
}

std::string FromWriterText(const rtl::OUString& text) {
  std::string utf8 = ToUtf8(text);
  for (char& c : utf8) {
    if (c == '\n') c = '\r';
  }
  return utf8;
}

long DocumentLength(const rtl::OUString& writerText) {
  // Writer moves over a surrogate pair as over one character.
  long length = 0;
  for (sal_Int32 i = 0; i < writerText.getLength(); ++i) {
    sal_Unicode unit = writerText[i];
    // Low surrogates are not counted, so a surrogate pair adds one. Example: "a" followed by an
    // emoji (two units) gives 2.
    if (unit < 0xDC00 || unit > 0xDFFF) ++length;
  }
  return length;
}

}  // namespace writer
