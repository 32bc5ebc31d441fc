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

// Keeps a table's controls on across a command that runs an editor: when
// they were on at the start they are on again at the end, whatever the
// editor left behind or however it failed.
class ControlsKeptOn {
 public:
  explicit ControlsKeptOn(TDataSet& dataSet)
      : dataSet_(dataSet), wereOn_(!dataSet.ControlsDisabled()) {}
  ~ControlsKeptOn() {
    if (!wereOn_) return;
    try {
      while (dataSet_.ControlsDisabled()) dataSet_.EnableControls();
    } catch (...) {
      // Already leaving by an error, which the caller reports.
    }
  }
  ControlsKeptOn(const ControlsKeptOn&) = delete;
  ControlsKeptOn& operator=(const ControlsKeptOn&) = delete;

 private:
  TDataSet& dataSet_;
  bool wereOn_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_CONTROLS_OFF_H_
