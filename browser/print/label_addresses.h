// What the address-book window hands the label dialog: the addresses of
// the list it shows (read only when the dialog needs them, in the list's
// order) and the address of its current record.

#ifndef VELORIN_BROWSER_PRINT_LABEL_ADDRESSES_H_
#define VELORIN_BROWSER_PRINT_LABEL_ADDRESSES_H_

#include <functional>
#include <optional>
#include <vector>

#include "print/print_block.h"

namespace browser {

// Told how far a long read is (done of total); returns false to stop it.
using ReadProgress = std::function<bool(int done, int total)>;

struct LabelAddresses {
  // Records in the list the window shows.
  int listCount = 0;
  // The current record's address as Select would insert it; none when the
  // window shows no record.
  std::optional<print::PrintBlock> current;
  // Reads the list's addresses; nothing when `progress` stopped it.
  std::function<std::optional<std::vector<print::PrintBlock>>(const ReadProgress& progress)>
      readList;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_PRINT_LABEL_ADDRESSES_H_
