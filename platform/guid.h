// Globally unique identifiers for new records: 128 random bits from the
// system's random source, marked as version 4 (random) with the standard
// variant, in the 38-character text form with braces and upper-case hex
// digits, e.g. "{3F2504E0-4F89-41D3-9A0C-0305E82C3301}".

#ifndef VELORIN_PLATFORM_GUID_H_
#define VELORIN_PLATFORM_GUID_H_

#include <string>

namespace platform {

// Throws std::system_error when the random source fails.
std::string NewGuidText();

}  // namespace platform

#endif  // VELORIN_PLATFORM_GUID_H_
