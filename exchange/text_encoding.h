// The character sets exchange files come in: UTF-8 (with or without a byte
// order mark) or, when the bytes are not UTF-8, Windows-1252.

#ifndef VELORIN_EXCHANGE_TEXT_ENCODING_H_
#define VELORIN_EXCHANGE_TEXT_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace exchange {

enum class Charset { Utf8, Windows1252 };

bool IsUtf8(std::string_view bytes);
// `bytes` without a leading UTF-8 byte order mark.
std::string_view WithoutBom(std::string_view bytes);
// UTF-8 when the bytes are UTF-8, else Windows-1252.
Charset DetectCharset(std::string_view bytes);
// The UTF-8 form of `bytes` in `charset`.
std::string ToUtf8(std::string_view bytes, Charset charset);
// The UTF-8 form of a value whose character set is not known.
std::string AnyToUtf8(std::string_view bytes);

// The number of characters of a UTF-8 text (the width fields are counted in).
std::size_t CharacterCount(std::string_view utf8);
// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view utf8, std::size_t count);

// `text` without blanks (spaces, tabs, line ends) on either side.
std::string Trimmed(std::string_view text);
// ASCII letters in small letters.
std::string Lower(std::string_view text);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_TEXT_ENCODING_H_
