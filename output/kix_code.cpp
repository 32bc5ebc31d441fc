#include "output/kix_code.h"

#include "base/ascii.h"
#include "output/text_rules.h"

namespace output {

namespace {

constexpr std::size_t kMaxAfterSeparator = 5;

void AppendWithoutSpaces(std::string& to, std::string_view text) {
  for (char c : text) {
    if (c != ' ') to += c;
  }
}

void AppendDigits(std::string& to, std::string_view text) {
  for (char c : text) {
    if (c >= '0' && c <= '9') to += c;
  }
}

// At most `count` characters from the start of `text`, whole UTF-8
// characters only, so a code never ends in half a letter.
std::string_view LeadingChars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
    pos += Utf8CharLength(text, pos);
  }
  return text.substr(0, pos);
}

void AppendHouseNumber(std::string& to, std::string_view number) {
  // A number holding both separators is split at whichever comes first.
  const std::size_t separator = number.find_first_of("- ");
  if (separator == std::string_view::npos) {
    to += number;
    return;
  }
  to += number.substr(0, separator);
  to += 'X';
  to += LeadingChars(number.substr(separator + 1), kMaxAfterSeparator);
}

}  // namespace

std::string MakeKixCode(std::string_view countryCode, std::string_view postcode,
                        std::string_view houseNumber,
                        std::string_view addition, std::string_view street) {
  const std::string country = ascii::ToUpper(countryCode);
  std::string kix;
  if (country != "NL") {
    kix = country;
    AppendWithoutSpaces(kix, postcode);
    return kix;
  }

  AppendWithoutSpaces(kix, postcode);
  if (houseNumber.empty() && addition.empty()) {
    AppendDigits(kix, street);
    return kix;
  }
  if (!houseNumber.empty()) AppendHouseNumber(kix, houseNumber);
  if (!addition.empty()) {
    kix += 'X';
    kix += addition;
  }
  return kix;
}

}  // namespace output
