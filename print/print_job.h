// The plain parts of a print job, without Qt: where things lie on a page,
// how a run of labels is laid out, and what a print reports back.

#ifndef VELORIN_PRINT_PRINT_JOB_H_
#define VELORIN_PRINT_PRINT_JOB_H_

#include <functional>
#include <vector>

#include "print/print_block.h"

namespace print {

// A rectangle in millimetres from the page's top left corner.
struct MillimetreRect {
  double left, top, width, height;
};

enum class FitOutcome {
  Fitted,    // at the style's size
  Shrunk,    // at a smaller size, not below the minimum
  DidNotFit  // not even at the minimum: left out
};

struct BlockFit {
  FitOutcome outcome = FitOutcome::Fitted;
  double pointSize = 0;  // the size of the text, when drawn
};

struct EnvelopeResult {
  BlockFit address;
  bool senderDrawn = false;  // false when there is none or it did not fit
  bool kixLeftOut = false;   // a KIX line was asked for but the font is missing
};

struct LabelRun {
  int firstPosition = 0;  // the first label used on the first sheet, 0-based
  int copies = 1;         // labels per address
};

// A label whose block was set smaller, or left out.
struct LabelNote {
  int address = 0;   // 0-based, in the order the source gave them
  int page = 0;      // 0-based
  int position = 0;  // 0-based on its page
  BlockFit fit;
};

struct LabelReport {
  int pages = 0;
  int labels = 0;  // labels drawn or left out, copies counted
  std::vector<LabelNote> shrunk;
  std::vector<LabelNote> notFitted;
  bool kixLeftOut = false;  // a KIX line was asked for but the font is missing
};

// Hands out the next address; false when there are no more.
using BlockSource = std::function<bool(PrintBlock& next)>;
// Told after each page is done, with the number of pages done so far.
using PageDone = std::function<void(int pagesDone)>;

}  // namespace print

#endif  // VELORIN_PRINT_PRINT_JOB_H_
