// Character-set conversions of our own (no ICU): Windows-1252 ("ANSI", the
// engine's text inside the program), code page 850 ("OEM", character data on
// disk) and UTF-8 (the user interface and documents).
//
// Windows-1252 <-> 850: the bytes 0x00-0x7F are the same in both. Every
// character the two share converts exactly, both ways (all of Latin-1's
// accented letters among them). A character that the other side lacks turns
// into a fixed substitute: the nearest plain letter or sign where there is one
// (S for the S with caron, '"' for the curly quotes, '+' for box corners),
// else '?'. Such characters therefore do not survive a round trip;
// CannotStoreInCp850 names them before anything is written.
//
// Windows-1252 <-> UTF-8: the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters U+0081 etc., as on Windows. Text
// that Windows-1252 cannot hold is reported, never dropped silently.

#ifndef VELORIN_PLATFORM_CHARSET_H_
#define VELORIN_PLATFORM_CHARSET_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One byte.
unsigned char Cp1252ToCp850(unsigned char c);
unsigned char Cp850ToCp1252(unsigned char c);

// In place over a buffer, and as copies.
void Cp1252ToCp850InPlace(char* data, size_t size);
void Cp850ToCp1252InPlace(char* data, size_t size);
std::string Cp1252ToCp850(std::string_view text);
std::string Cp850ToCp1252(std::string_view text);

// The characters of a Windows-1252 text that code page 850 cannot hold, each
// once, in order of first appearance (empty when the text survives). The
// result is Unicode code points, ready for a message.
std::u32string CannotStoreInCp850(std::string_view cp1252);

// Windows-1252 to UTF-8 (never fails).
std::string Cp1252ToUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252. Characters Windows-1252 cannot hold become '?' in
// `text` and are listed, each once, in `unrepresentable`; a malformed UTF-8
// sequence counts as U+FFFD.
struct Utf8ToCp1252Result {
  std::string text;
  std::u32string unrepresentable;
  bool ok() const { return unrepresentable.empty(); }
};
Utf8ToCp1252Result Utf8ToCp1252(std::string_view utf8);

// UTF-32 code points to UTF-8 (for showing the characters of the lists above).
std::string Utf32ToUtf8(std::u32string_view text);

// UTF-8 to code points (documents count positions in characters); a
// malformed sequence counts as U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8);

}  // namespace platform

#endif  // VELORIN_PLATFORM_CHARSET_H_
