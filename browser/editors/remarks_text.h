// The remarks memo between the table and the text box. Stored line breaks
// are CR LF; the box shows them as its own line breaks. A memo that the user
// did not touch is written back exactly as it was read, so opening and
// saving a record never changes its remarks (older versions added a line
// break per save).

#ifndef VELORIN_BROWSER_EDITORS_REMARKS_TEXT_H_
#define VELORIN_BROWSER_EDITORS_REMARKS_TEXT_H_

#include <QString>
#include <string>

namespace browser {

// CR LF, a lone CR and a lone LF all become one line break of the box.
QString RemarksForDisplay(const std::string& stored);

// The box's line breaks become CR LF; nothing is added at the end.
std::string RemarksToStore(const QString& shown);

// Keeps the stored text of one memo and tells what to write back.
class RemarksMemo {
 public:
  // The text as read from the table (empty for a new record).
  void Load(const std::string& stored) {
    stored_ = stored;
    shown_ = RemarksForDisplay(stored);
  }
  const QString& Shown() const { return shown_; }
  // What to store for the box's current text.
  std::string ToStore(const QString& current) const {
    return current == shown_ ? stored_ : RemarksToStore(current);
  }

 private:
  std::string stored_;
  QString shown_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_REMARKS_TEXT_H_
