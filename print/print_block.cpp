/*
 * Splits a composed address example into the printable lines and, for Dutch addresses, a KIX code.
 * ComposePrintBlock first has the composer build the example, then hands it to MakePrintBlock.
 */
#include "print/print_block.h"

#include "base/ascii.h"
#include "output/kix_code.h"

namespace print {

PrintBlock MakePrintBlock(const output::AddressExample& example, bool withKix) {
  PrintBlock block;
  const std::string& text = example.text;
  size_t start = 0;
  // The loop runs while start equals the size too, so text ending in a line break yields a final
  // empty piece. For example, "A\r\nB\r\n" gives "A", "B", "" before the trailing empties are
  // popped.
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    block.lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  while (!block.lines.empty() && block.lines.back().empty()) block.lines.pop_back();

  const output::ComposedAddress& a = example.address;
  // Empty text leaves no lines after the pop, so such a block never gets a KIX line on its own.
  if (withKix && !block.lines.empty() && ascii::ToUpper(a.countryCode) == "NL") {
    block.kix = output::MakeKixCode(a.countryCode, a.postcode, a.houseNumber, a.addition,
                                    a.street);
  }
  return block;
}

PrintBlock ComposePrintBlock(const output::CurrentRecords& records, output::AddressPage page,
                             const output::AddressChoices& choices,
                             const output::ComposerContext& context, bool withKix) {
  return MakePrintBlock(output::SetExample(records, page, choices, context), withKix);
}

}  // namespace print
