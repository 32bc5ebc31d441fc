// One address as it is printed on an envelope or a label: the lines the
// composer made for Select, and the KIX code under them for a Dutch address.
// No Qt here: the block is made where the records are (the window, the
// command-line tool) and drawn by the page painters.

#ifndef VELORIN_PRINT_PRINT_BLOCK_H_
#define VELORIN_PRINT_PRINT_BLOCK_H_

#include <string>
#include <vector>

#include "output/address_composer.h"

namespace print {

struct PrintBlock {
  std::vector<std::string> lines;  // UTF-8; empty lines inside are kept
  std::string kix;                 // empty: no KIX line
};

// The composer's text split at its line breaks, without the empty lines that
// follow the last element (they would only push the KIX line down). With
// `withKix` the KIX code of the composed address, only for a Dutch address
// (country code NL): foreign post does not read it.
PrintBlock MakePrintBlock(const output::AddressExample& example, bool withKix);

// Composes the block for the records and choices as Select does.
PrintBlock ComposePrintBlock(const output::CurrentRecords& records, output::AddressPage page,
                             const output::AddressChoices& choices,
                             const output::ComposerContext& context, bool withKix);

}  // namespace print

#endif  // VELORIN_PRINT_PRINT_BLOCK_H_
