#include "exchange/country_field.h"

#include <cctype>

#include "countries/country_names.h"
#include "exchange/text_encoding.h"

namespace exchange {

std::string CountryCodeFor(const std::string& text, const std::string& defaultCountry,
                           std::vector<std::string>& notes) {
  const std::string trimmed = Trimmed(text);
  if (trimmed.empty()) return defaultCountry;
  std::string code = countries::CountryCodeForName(trimmed);
  if (!code.empty()) return code;
  // A two-letter code the table does not list (a user-assigned one such as
  // "XK") is still a code: stored as it is.
  if (trimmed.size() == 2 && std::isalpha(static_cast<unsigned char>(trimmed[0])) &&
      std::isalpha(static_cast<unsigned char>(trimmed[1]))) {
    return {static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed[0]))),
            static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed[1])))};
  }
  notes.push_back("country \"" + trimmed + "\" is not known; the default country " +
                  defaultCountry + " is stored");
  return defaultCountry;
}

}  // namespace exchange
