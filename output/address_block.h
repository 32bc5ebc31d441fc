// The address block as it is built: element lines, each followed by its
// number of empty lines, joined with CR LF.
//
// The first element line starts the block; every further one starts on a new
// line after everything written so far, and each empty line adds one more
// line break. So between two elements stand exactly as many empty lines as
// the first one's spacing, and a block whose last element has spacing n ends
// with n line breaks.

#ifndef VELORIN_OUTPUT_ADDRESS_BLOCK_H_
#define VELORIN_OUTPUT_ADDRESS_BLOCK_H_

#include <string>
#include <string_view>

namespace output {

class AddressBlock {
 public:
  // Appends `line` as one element line when it is not empty, then `emptyLines`
  // empty lines (none when 0 or less; held to kMaxRepeat).
  void AddBlockLine(std::string_view line, int emptyLines);

  const std::string& Text() const { return text_; }
  bool Empty() const { return text_.empty(); }

 private:
  std::string text_;
  bool hasElement_ = false;
};

}  // namespace output

#endif  // VELORIN_OUTPUT_ADDRESS_BLOCK_H_
