// The inside of a memory document, shared by the document, its ranges and
// the selection, so that each of them can edit and every position moves.

#ifndef VELORIN_HOSTS_MEMORY_DOCUMENT_MODEL_H_
#define VELORIN_HOSTS_MEMORY_DOCUMENT_MODEL_H_

#include <memory>
#include <string>
#include <vector>

#include "hosts/memory/host_calls.h"
#include "hosts/memory/memory_document.h"

namespace memory_host {

class DocumentModel {
 public:
  DocumentModel(std::string name, std::shared_ptr<HostCalls> calls);

  std::string name;
  std::u32string text;  // always ends with a paragraph mark
  std::vector<CharacterFormat> formats;  // one per character of `text`
  struct NamedSpan {
    std::string name;
    Span span;
  };
  std::vector<NamedSpan> bookmarks;
  Span selection;
  int protectionType = -1;
  std::string protectionPassword;
  std::shared_ptr<HostCalls> calls;

  long Length() const { return static_cast<long>(text.size()); }
  // The span brought into the document: 0 <= start <= end <= Length().
  Span Clamped(Span span) const;

  // Replaces `target` by `newText` (paragraph marks as '\r'), moving every
  // bookmark, live range and the selection; returns the span of the new
  // text. The final paragraph mark is never removed. Throws word::HostError
  // when the document is protected.
  Span Replace(Span target, const std::u32string& newText);
  void SetFormat(Span span, const CharacterFormat& format);
  // Changes one property of every character of `span`.
  template <class Change>
  void ChangeFormat(Span span, Change change) {
    RefuseWhenProtected();
    span = Clamped(span);
    for (long i = span.start; i < span.end; ++i) change(formats[static_cast<size_t>(i)]);
  }

  NamedSpan* FindBookmark(const std::string& bookmarkName);
  void SetBookmark(const std::string& bookmarkName, Span span);

  // Ranges register their span so that edits move it.
  void Attach(Span* span) { liveSpans_.push_back(span); }
  void Detach(Span* span);

  void RefuseWhenProtected() const;

 private:
  std::vector<Span*> liveSpans_;
};

// UTF-8 with "\r", "\r\n" or "\n" between paragraphs, as code points with one
// '\r' per paragraph mark.
std::u32string DocumentCharacters(const std::string& utf8);

}  // namespace memory_host

#endif  // VELORIN_HOSTS_MEMORY_DOCUMENT_MODEL_H_
