/*
 * Appends non-empty element lines and a capped number of empty lines to the block's CR LF text.
 */
#include "output/address_block.h"

#include <algorithm>

#include "output/text_rules.h"

namespace output {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}

void AddressBlock::AddBlockLine(std::string_view line, int emptyLines) {
  if (!line.empty()) {
    if (hasElement_) text_ += kLineBreak;
    text_ += line;
    hasElement_ = true;
  }
  // A negative emptyLines skips the loop, and a large one stops at kMaxRepeat.
  for (int i = 0; i < std::min(emptyLines, kMaxRepeat); ++i) {
    text_ += kLineBreak;
  }
}

}  // namespace output
