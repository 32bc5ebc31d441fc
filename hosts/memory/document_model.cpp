#include "hosts/memory/document_model.h"

#include <algorithm>

#include "base/ascii.h"
#include "platform/charset.h"
#include "word/word_host.h"

namespace memory_host {

namespace {

// Where a position lands when [a, b) is deleted.
long AfterDeletion(long p, long a, long b) {
  if (p <= a) return p;
  if (p >= b) return p - (b - a);
  return a;
}

// Where a span lands when n characters are inserted at a: a start at a stays
// after the new text, an end at a before it, and an empty span at a stays
// ahead of the new text.
Span AfterInsertion(Span s, long a, long n) {
  if (s.start == a && s.end == a) return s;
  return {s.start >= a ? s.start + n : s.start, s.end > a ? s.end + n : s.end};
}

Span AfterReplacement(Span s, long a, long b, long n) {
  return AfterInsertion({AfterDeletion(s.start, a, b), AfterDeletion(s.end, a, b)}, a, n);
}

}  // namespace

std::u32string DocumentCharacters(const std::string& utf8) {
  const std::u32string decoded = platform::Utf8ToUtf32(utf8);
  std::u32string out;
  out.reserve(decoded.size());
  for (size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == U'\r' && i + 1 < decoded.size() && decoded[i + 1] == U'\n') ++i;
    out.push_back(decoded[i] == U'\n' ? U'\r' : decoded[i]);
  }
  return out;
}

DocumentModel::DocumentModel(std::string documentName, std::shared_ptr<HostCalls> hostCalls)
    : name(std::move(documentName)), calls(std::move(hostCalls)) {
  if (!calls) calls = std::make_shared<HostCalls>();
}

Span DocumentModel::Clamped(Span span) const {
  span.start = std::clamp(span.start, 0L, Length());
  span.end = std::clamp(span.end, span.start, Length());
  return span;
}

void DocumentModel::RefuseWhenProtected() const {
  if (protectionType != word::kNoProtection) {
    throw word::HostError(
        "This method or property is not available because the document is protected.");
  }
}

Span DocumentModel::Replace(Span target, const std::u32string& newText) {
  RefuseWhenProtected();
  target = Clamped(target);
  // The final paragraph mark stays: a replacement reaching it stops before.
  const long a = std::min(target.start, Length() - 1);
  const long b = std::min(target.end, Length() - 1);
  const long n = static_cast<long>(newText.size());

  // The format at the insertion point, taken before anything is deleted.
  const bool paragraphStart = a == 0 || text[static_cast<size_t>(a - 1)] == U'\r';
  const CharacterFormat format = formats[static_cast<size_t>(paragraphStart ? a : a - 1)];

  text.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), newText);
  formats.erase(formats.begin() + a, formats.begin() + b);
  formats.insert(formats.begin() + a, static_cast<size_t>(n), format);

  if (a < b) {
    std::erase_if(bookmarks, [&](const NamedSpan& bookmark) {
      const Span s = bookmark.span;
      return a <= s.start && s.end <= b && (s.start < s.end || (a < s.start && s.start < b));
    });
  }
  for (NamedSpan& bookmark : bookmarks) bookmark.span = AfterReplacement(bookmark.span, a, b, n);
  for (Span* span : liveSpans_) *span = AfterReplacement(*span, a, b, n);
  selection = AfterReplacement(selection, a, b, n);
  return {a, a + n};
}

void DocumentModel::SetFormat(Span span, const CharacterFormat& format) {
  span = Clamped(span);
  std::fill(formats.begin() + span.start, formats.begin() + span.end, format);
}

DocumentModel::NamedSpan* DocumentModel::FindBookmark(const std::string& bookmarkName) {
  for (NamedSpan& bookmark : bookmarks) {
    if (ascii::EqualIgnoringCase(bookmark.name, bookmarkName)) return &bookmark;
  }
  return nullptr;
}

void DocumentModel::SetBookmark(const std::string& bookmarkName, Span span) {
  span = Clamped(span);
  if (NamedSpan* bookmark = FindBookmark(bookmarkName)) {
    *bookmark = {bookmarkName, span};
  } else {
    bookmarks.push_back({bookmarkName, span});
  }
}

void DocumentModel::Detach(Span* span) { std::erase(liveSpans_, span); }

}  // namespace memory_host
