// Word's language identifiers as Writer locales. 1024 means "no language":
// Writer's "zxx" locale, for which no spelling or grammar checking runs.

#ifndef VELORIN_HOSTS_WRITER_UNO_LANGUAGE_IDS_H_
#define VELORIN_HOSTS_WRITER_UNO_LANGUAGE_IDS_H_

#include <optional>

#include <com/sun/star/lang/Locale.hpp>

namespace writer {

// The locale of a language identifier; std::nullopt for one we do not know.
std::optional<com::sun::star::lang::Locale> LocaleOfLanguage(int language);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_LANGUAGE_IDS_H_
