/*
 * Tracks the F9, F10, Home sequence in three flags, each later flag set only when the one before
 * it is, and clears all three once complete.
 */
#include "browser/hidden_key_sequence.h"

#include <Qt>

namespace browser {

bool HiddenKeySequence::KeyPressed(int key, bool autoRepeat) {
  if (key == Qt::Key_F9) {
    step1_ = true;
  } else if (key == Qt::Key_F10) {
    if (step1_) step2_ = true;
  } else if (key == Qt::Key_Home && !autoRepeat) {
    if (step2_) step3_ = true;
  } else {
    step1_ = step2_ = step3_ = false;
  }
  if (!(step1_ && step2_ && step3_)) return false;
  step1_ = step2_ = step3_ = false;
  return true;
}

}  // namespace browser
