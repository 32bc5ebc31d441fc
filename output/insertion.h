// Typing the address block (and the KIX line under it) into the active
// document of the word processor: into the document's address bookmark when
// it has one, otherwise at the cursor; then bookmarking what was inserted
// and switching proofing off for it. Windows call it; it knows none.

#ifndef VELORIN_OUTPUT_INSERTION_H_
#define VELORIN_OUTPUT_INSERTION_H_

#include <string>

#include "output/composed_address.h"
#include "settings/shared_settings.h"
#include "word/word_host.h"

namespace output {

// "vrAdres" for Dutch (1), "vrAddress" for English (2).
std::string AddressBookmarkName(int language);

// Inserts `blockText` (the preview's text, lines joined with CR LF, UTF-8)
// into `application`'s active document. With settings.UseKixCode the KIX
// code of `address` follows as the last line (after a spacer line when
// KixDistance > 0). Host errors (word::HostError) pass through; screen
// updating is switched on again whatever happens.
void InsertAddress(word::Application& application, const std::string& blockText,
                   const ComposedAddress& address,
                   const SharedSettings& settings, int language);

}  // namespace output

#endif  // VELORIN_OUTPUT_INSERTION_H_
