// Switches a data set's controls off for a scope: no grid update and no
// data-change event until they are on again. On() switches them on at the
// point the handler's order asks for (and lets its events run); a scope left
// early, by an error, switches them on in passing, so no command ever leaves
// a list frozen.

#ifndef VELORIN_BROWSER_CONTROLS_OFF_H_
#define VELORIN_BROWSER_CONTROLS_OFF_H_

#include "platform/db/data_set.h"

namespace browser {

class ControlsOff {
 public:
  explicit ControlsOff(TDataSet& dataSet) : dataSet_(dataSet) {
    dataSet_.DisableControls();
  }
  ~ControlsOff() {
    if (!off_) return;
    try {
      dataSet_.EnableControls();
    } catch (...) {
      // Already leaving by an error, which the caller reports.
    }
  }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

  void On() {
    if (!off_) return;
    off_ = false;
    dataSet_.EnableControls();
  }

 private:
  TDataSet& dataSet_;
  bool off_ = true;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_CONTROLS_OFF_H_
