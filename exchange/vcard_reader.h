// Reads vCard files (versions 2.1, 3.0 and 4.0): lines ended by CR LF, LF
// or CR, folded lines joined (also where the fold splits a UTF-8
// character), quoted-printable values with their soft line breaks, character
// sets named by CHARSET or, when unnamed, UTF-8 or else Windows-1252, a UTF-8
// byte order mark, property groups, parameters in both the "TYPE=work,pref"
// and the bare "ADR;WORK;POSTAL" style, and cards nested in cards (an AGENT
// of 2.1), which are passed over.

#ifndef VELORIN_EXCHANGE_VCARD_READER_H_
#define VELORIN_EXCHANGE_VCARD_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "exchange/vcard.h"

namespace exchange {

// Every card of `bytes`; a card that has no END, or a line in a card that is
// not a property, is listed as a problem (the other cards are still read).
// A text without any BEGIN:VCARD gives no cards and no problem.
VCardFile ReadVCards(std::string_view bytes);

// The components of a structured value (N, ADR, ORG), split at unescaped
// ';', each unescaped.
std::vector<std::string> SplitComponents(std::string_view value);
// A value split at unescaped ',' (lists such as the street lines of 3.0 and
// 4.0), each unescaped.
std::vector<std::string> SplitList(std::string_view value);
// `value` split at `separator` where it is not escaped; the parts keep
// their escapes.
std::vector<std::string> SplitRaw(std::string_view value, char separator);
// `\n` `\N` to a line end, `\,` `\;` `\:` `\\` to the character.
std::string Unescape(std::string_view value);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_VCARD_READER_H_
