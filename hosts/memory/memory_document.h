// A word-processor document held in memory: text with a paragraph mark
// ("\r", one character) closing every paragraph, a character format per
// character, bookmarks, the selection and a protection. Ranges, bookmarks
// and the selection move with edits the way a word processor moves them:
//
//   - replacing [a, b) by n characters works as deleting [a, b) and then
//     inserting at a;
//   - a bookmark whose whole extent is deleted is gone (so setting the text
//     of a bookmark's own range deletes the bookmark, and the caller sets it
//     again);
//   - at the insertion point, a start stays after the new text and an end
//     stays before it (a bookmark does not grow by text typed at its edges),
//     and an empty bookmark or range there stays ahead of the new text;
//   - the range whose text is set covers exactly the new text;
//   - new text takes the format of the character before the insertion point,
//     or at the start of a paragraph of the character after it.
//
// A document always ends with a paragraph mark, which edits cannot remove;
// the cursor never goes past it. Edits of a protected document throw
// word::HostError, as the word processor refuses them.
//
//   memory_host::MemoryDocument letter("Letter.doc", "Dear Sir,\r");
//   letter.AddBookmark("vrAdres", 0, 0);
//   ... the add-in inserts ...
//   EXPECT_EQ(letter.Text(), "Name\rStreet 1\rDear Sir,\r\r");
//   EXPECT_EQ(letter.BookmarkSpan("vrAdres"), (Span{0, 13}));

#ifndef VELORIN_HOSTS_MEMORY_MEMORY_DOCUMENT_H_
#define VELORIN_HOSTS_MEMORY_MEMORY_DOCUMENT_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/memory/host_calls.h"
#include "word/word_host.h"

namespace memory_host {

struct CharacterFormat {
  double size = 12;
  std::string fontName = "Times New Roman";
  int language = 1043;  // Dutch (Netherlands)

  bool operator==(const CharacterFormat&) const = default;
};

// A stretch of the document, [start, end).
struct Span {
  long start = 0;
  long end = 0;

  bool operator==(const Span&) const = default;
};

// Consecutive characters of one format.
struct Run {
  std::string text;  // UTF-8, paragraph marks as "\r"
  CharacterFormat format;

  bool operator==(const Run&) const = default;
};

class DocumentModel;

class MemoryDocument : public word::Document {
 public:
  // `text` is UTF-8 with "\r" (or "\r\n", "\n") between paragraphs; the final
  // paragraph mark is added. Every character gets `format`.
  MemoryDocument(std::string name, const std::string& text = "",
                 CharacterFormat format = {},
                 std::shared_ptr<HostCalls> calls = nullptr);
  ~MemoryDocument() override;
  MemoryDocument(const MemoryDocument&) = delete;
  MemoryDocument& operator=(const MemoryDocument&) = delete;

  // ---- word::Document
  std::string Name() override;
  int ProtectionType() override;
  // An empty password lifts a protection that has none; a wrong one throws.
  void Unprotect(const std::string& password) override;
  word::Bookmarks& GetBookmarks() override;

  // ---- Set-up and inspection for tests.
  // The whole text (UTF-8, marks as "\r"), the final mark included.
  std::string Text() const;
  // Length in characters, the final mark included.
  long Length() const;
  CharacterFormat FormatAt(long position) const;
  void SetFormat(Span span, const CharacterFormat& format);
  // The text as runs of one format each.
  std::vector<Run> Runs() const;
  // A range over `span` that follows the edits, as the host's ranges do.
  std::unique_ptr<word::Range> MakeRange(Span span);

  // Adds or moves a bookmark (names match without regard to case).
  void AddBookmark(const std::string& name, Span span);
  std::optional<Span> BookmarkSpan(const std::string& name) const;
  std::vector<std::string> BookmarkNames() const;

  Span SelectionSpan() const;
  void SetSelection(Span span);

  // type: word::kNoProtection or a protection kind (0 to 3).
  void Protect(int type, const std::string& password = "");

  // The model shared with ranges and the selection.
  const std::shared_ptr<DocumentModel>& Model() const { return model_; }

 private:
  std::shared_ptr<DocumentModel> model_;
  std::unique_ptr<word::Bookmarks> bookmarks_;
};

}  // namespace memory_host

#endif  // VELORIN_HOSTS_MEMORY_MEMORY_DOCUMENT_H_
