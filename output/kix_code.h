// The customer index code (KIX) of the Dutch postal service: the postcode and
// house number that the "KIX Barcode" font renders as the 4-state barcode
// line under an address.
//
// A pure function of five texts; it validates nothing and never fails.

#ifndef VELORIN_OUTPUT_KIX_CODE_H_
#define VELORIN_OUTPUT_KIX_CODE_H_

#include <string>
#include <string_view>

namespace output {

// The KIX text for an address (possibly empty). Arguments are taken as the
// composer kept them: country code, postcode (after the postcode capitals),
// house number, addition and street as stored, trailing blanks removed.
//
// For any country but NL (compared upper-cased; an empty code included) the
// result is the upper-cased code followed by the postcode without spaces. For
// NL it is the postcode without spaces, then either the digits of the street
// (no house number and no addition: a post-office box) or the house number,
// split at its first hyphen or space into "before X after" with at most five
// characters after, and "X" plus the addition when there is one.
std::string MakeKixCode(std::string_view countryCode, std::string_view postcode,
                        std::string_view houseNumber,
                        std::string_view addition, std::string_view street);

}  // namespace output

#endif  // VELORIN_OUTPUT_KIX_CODE_H_
