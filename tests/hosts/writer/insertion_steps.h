// The insertion's calls into the word interfaces, in the insertion's order
// (protection, target, text, KIX formatting, bookmark, proofing, cursor),
// for driving the Writer host in tests.

#ifndef VELORIN_TESTS_HOSTS_WRITER_INSERTION_STEPS_H_
#define VELORIN_TESTS_HOSTS_WRITER_INSERTION_STEPS_H_

#include <string>

#include "addin/word/word_host.h"

namespace writer_test {

// Everything Insert needs: the block and optional KIX line that become the inserted text, the
// spacer height, and the bookmark name that is looked up first and then set over the result.
struct Insertion {
  std::string block;         // lines joined with CR LF
  std::string kix;           // empty: no KIX line
  int kixDistance = 0;       // points of the spacer line; 0: none
  std::string bookmark = "vrAddress";
};

// Counts characters the way document positions count them: a CR directly followed by LF is skipped
// so the pair counts once, and UTF-8 continuation bytes are skipped; "A\r\nB" gives 3 and
// "\xc3\xa9" gives 1.
inline long Length(const std::string& text) {
  long length = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if ((c & 0xC0) != 0x80) ++length;
  }
  return length;
}

inline void Insert(word::Application& application, const Insertion& insertion) {
  word::Document& document = application.ActiveDocument();
  // Unprotect is called with an empty password, before any change is made.
  if (document.ProtectionType() != word::kNoProtection) document.Unprotect("");
  std::string text = insertion.block;
  if (!insertion.kix.empty()) {
    // With a spacer, block "A\r\nB" and kix "K" become "A\r\nB\r\n\r\nK": an empty paragraph sits
    // between the block and the KIX line.
    if (insertion.kixDistance > 0) text += "\r\n";
    text += "\r\n" + insertion.kix;
  }
  bool bookmarked = document.GetBookmarks().Exists(insertion.bookmark);
  std::unique_ptr<word::Range> target = bookmarked
                                            ? document.GetBookmarks().Item(insertion.bookmark)
                                            : application.GetSelection().GetRange();
  // The guard below refreshes the screen and turns updating back on at every way out, including a
  // host error thrown by a later call.
  application.SetScreenUpdating(false);
  struct Guard {
    word::Application& application;
    ~Guard() {
      application.ScreenRefresh();
      application.SetScreenUpdating(true);
    }
  } guard{application};
  target->SetText(text);
  long start = target->Start();
  long end = start + Length(text);
  if (!insertion.kix.empty()) {
    long kixStart = end - Length(insertion.kix);
    if (insertion.kixDistance > 0) {
      // For "A\r\nB\r\n\r\nK" at start 0: end is 6, kixStart is 5, and 4..5 is the empty spacer
      // paragraph's break, whose size sets the spacer line's height.
      target->SetRange(kixStart - 1, kixStart);
      target->SetFontSize(insertion.kixDistance);
    }
    target->SetRange(kixStart, end);
    target->SetFontSize(10);
    target->SetFontName("KIX Barcode");
  }
  target->SetRange(start, end);
  // Covers the whole inserted text, so a bookmark that served as target is set again over the new
  // text.
  document.GetBookmarks().Add(insertion.bookmark, *target);
  // Into a bookmark the cursor stays put; at the cursor a paragraph follows the block, the
  // selection turns proofing off, and the cursor then moves one character right.
  if (bookmarked) {
    target->SetLanguageID(word::kNoProofing);
  } else {
    target->InsertParagraphAfter();
    target->Select();
    application.GetSelection().SetLanguageID(word::kNoProofing);
    application.GetSelection().MoveRight(word::kUnitCharacter, 1);
  }
}

}  // namespace writer_test

#endif  // VELORIN_TESTS_HOSTS_WRITER_INSERTION_STEPS_H_
