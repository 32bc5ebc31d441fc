// The small text rules shared by the composer, the name line and the KIX code.
//
// Fields arrive as UTF-8. Trimming removes blanks and control characters (every
// byte up to and including the space); casing changes only the ASCII letters
// a to z and A to Z, so accented letters and every byte of a multi-byte UTF-8
// sequence keep their form ("Privé" upper-cases to "PRIVé").

#ifndef VELORIN_OUTPUT_TEXT_RULES_H_
#define VELORIN_OUTPUT_TEXT_RULES_H_

#include <string>
#include <string_view>

namespace output {

// Without trailing blanks and control characters; leading ones stay.
std::string TrimTrailingBlanks(std::string_view text);

// Without leading blanks and control characters; trailing ones stay.
std::string TrimLeadingBlanks(std::string_view text);

// `count` space characters; none when count is 0 or less. Counts come from
// settings files that anyone can edit, so a count is held to kMaxRepeat: a
// stray huge number must not make the composer allocate gigabytes.
inline constexpr int kMaxRepeat = 1000;
std::string Spaces(int count);

// Byte length of the UTF-8 character that starts at text[pos]: 1 for ASCII
// and for any byte that does not start a valid sequence, so a damaged text
// is still walked one byte at a time.
std::size_t Utf8CharLength(std::string_view text, std::size_t pos);

}  // namespace output

#endif  // VELORIN_OUTPUT_TEXT_RULES_H_
