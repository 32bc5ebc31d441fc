// What the add-in asks of the word processor that hosts it: the automation
// objects of the running application (documents, bookmarks, the selection,
// ranges and their font), as small abstract interfaces. A host (the
// in-memory one of the tests, the Writer host) implements them; the add-in
// never assumes one particular word processor.
//
// Texts are UTF-8. Positions count characters as the word processor counts
// them: every paragraph mark is one character. A paragraph mark is written
// and read as "\r"; a CR LF pair in a text that is set counts as one mark.
//
// Every operation may throw word::HostError carrying the host's own text;
// the add-in passes it up to the window, which shows it.

#ifndef VELORIN_WORD_WORD_HOST_H_
#define VELORIN_WORD_WORD_HOST_H_

#include <memory>
#include <stdexcept>
#include <string>

namespace word {

// An error the host reported; what() is the host's text for the user.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kNoProtection = -1;  // Document::ProtectionType
inline constexpr int kNoProofing = 1024;  // language identifier: no proofing
inline constexpr int kUnitCharacter = 1;  // Selection::MoveRight unit

// A stretch of a document from Start() to End(). A range follows edits the
// way the word processor moves it: setting its text makes it cover exactly
// the new text; text inserted before it shifts it.
class Range {
 public:
  virtual ~Range() = default;
  virtual std::string Text() const = 0;
  // Replaces the content; the range then covers exactly the new text.
  virtual void SetText(const std::string& text) = 0;
  virtual long Start() const = 0;
  virtual long End() const = 0;
  virtual void SetRange(long start, long end) = 0;
  // Font of every character of the range.
  virtual void SetFontSize(double points) = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetLanguageID(int language) = 0;
  // Adds a paragraph mark after the range; the range grows to include it.
  virtual void InsertParagraphAfter() = 0;
  // Makes the range the document's selection.
  virtual void Select() = 0;
};

// The user's cursor or selection in the active document.
class Selection {
 public:
  virtual ~Selection() = default;
  virtual std::unique_ptr<Range> GetRange() = 0;
  virtual void SetLanguageID(int language) = 0;
  // Moves the selection `count` units to the right, collapsing it.
  virtual void MoveRight(int unit, int count) = 0;
};

class Bookmarks {
 public:
  virtual ~Bookmarks() = default;
  virtual bool Exists(const std::string& name) = 0;
  // The bookmark's range; throws HostError when there is none of that name.
  virtual std::unique_ptr<Range> Item(const std::string& name) = 0;
  // Sets the bookmark over `range`; an existing bookmark of that name moves.
  virtual void Add(const std::string& name, const Range& range) = 0;
};

class Document {
 public:
  virtual ~Document() = default;
  virtual std::string Name() = 0;
  // kNoProtection when unprotected.
  virtual int ProtectionType() = 0;
  virtual void Unprotect(const std::string& password) = 0;
  virtual Bookmarks& GetBookmarks() = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual std::string Version() = 0;
  // Number of open documents.
  virtual int DocumentCount() = 0;
  // Throws HostError when no document is open.
  virtual Document& ActiveDocument() = 0;
  virtual Selection& GetSelection() = 0;
  virtual void SetScreenUpdating(bool on) = 0;
  virtual void ScreenRefresh() = 0;
};

}  // namespace word

#endif  // VELORIN_WORD_WORD_HOST_H_
