// The hidden key sequence of the address-book window: F9, then F10, then
// Home opens the test-data window. F9 and F10 count on their first press and
// while held (repeated presses); Home only on its first press; any other key
// (a held Home included) starts the sequence again.

#ifndef VELORIN_BROWSER_HIDDEN_KEY_SEQUENCE_H_
#define VELORIN_BROWSER_HIDDEN_KEY_SEQUENCE_H_

namespace browser {

class HiddenKeySequence {
 public:
  // Takes one key press (a Qt key code); true when it completed the
  // sequence, which then starts again.
  bool KeyPressed(int key, bool autoRepeat);

 private:
  bool step1_ = false;
  bool step2_ = false;
  bool step3_ = false;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_HIDDEN_KEY_SEQUENCE_H_
