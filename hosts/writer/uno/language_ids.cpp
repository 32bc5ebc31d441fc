/*
 * Maps a fixed set of numeric language identifiers to Writer locales by a linear search of a
 * nine-entry table, and an identifier that is not listed yields std::nullopt.
 */
#include "hosts/writer/uno/language_ids.h"

#include <array>

namespace writer {

std::optional<com::sun::star::lang::Locale> LocaleOfLanguage(int language) {
  struct Known {
    int id;
    const char* language;
    const char* country;
  };
  static constexpr std::array<Known, 9> kKnown = {{
      {1024, "zxx", ""},  {1033, "en", "US"}, {2057, "en", "GB"},
      {3081, "en", "AU"}, {1043, "nl", "NL"}, {2067, "nl", "BE"},
      {1031, "de", "DE"}, {1036, "fr", "FR"}, {1034, "es", "ES"},
  }};
  for (const Known& known : kKnown) {
    if (known.id == language) {
      // For example, 2067 gives language "nl" and country "BE", and 1024 gives "zxx" with an empty
      // country. The variant is always empty.
      return com::sun::star::lang::Locale(rtl::OUString::createFromAscii(known.language),
                                          rtl::OUString::createFromAscii(known.country),
                                          rtl::OUString());
    }
  }
  return std::nullopt;
}

}  // namespace writer
