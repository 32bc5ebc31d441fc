// The seam between the add-in's start-up and its address-book window: the
// window is created once (its creation loads the settings and fills the
// lists), shown modally, hidden when it closes and reused at the next press,
// and destroyed only when the library is unloaded.

#ifndef VELORIN_ADDIN_ADDRESS_BOOK_WINDOW_H_
#define VELORIN_ADDIN_ADDRESS_BOOK_WINDOW_H_

#include <functional>
#include <memory>

namespace addin {

struct AddinState;

class AddressBookWindow {
 public:
  virtual ~AddressBookWindow() = default;

  // True while the window is shown (a press then does nothing).
  virtual bool IsShowing() const = 0;
  // Before showing: with no open document Select is disabled; otherwise it
  // is enabled exactly when the current page has a current record (o_id on
  // the organizations page, pp_id on the private-persons page, not blank).
  virtual void UpdateSelectButton(int documentCount) = 0;
  // Shows the window modally over the word processor and returns when the
  // user closed it; the window is then hidden and kept for the next press.
  virtual void ShowModal() = 0;
  // wdAutoRemove: the window is attached to the window active now and its
  // destruction scheduled (it goes when the event loop next runs).
  virtual void ScheduleDestruction() = 0;
};

// Makes the address-book window over `state`, which outlives it.
using AddressBookWindowFactory =
    std::function<std::unique_ptr<AddressBookWindow>(AddinState& state)>;

}  // namespace addin

#endif  // VELORIN_ADDIN_ADDRESS_BOOK_WINDOW_H_
