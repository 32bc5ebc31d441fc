/*
 * Implements word::Range as a span registered with the shared model, which moves it in every edit
 * until the destructor unregisters it. Each method enters the HostCalls log first, so a planned
 * failure throws before the document changes.
 */
#include "hosts/memory/memory_range.h"

#include "platform/charset.h"

namespace memory_host {

MemoryRange::MemoryRange(std::shared_ptr<DocumentModel> model, Span span)
    : model_(std::move(model)), span_(model_->Clamped(span)) {
  // The model keeps the address of span_. Copying is deleted, so that address stays valid for as
  // long as the range lives.
  model_->Attach(&span_);
}

MemoryRange::~MemoryRange() { model_->Detach(&span_); }

std::string MemoryRange::Text() const {
  model_->calls->Enter("Range.Text");
  const Span s = model_->Clamped(span_);
  return platform::Utf32ToUtf8(std::u32string_view(model_->text).substr(
      static_cast<size_t>(s.start), static_cast<size_t>(s.end - s.start)));
}

void MemoryRange::SetText(const std::string& text) {
  model_->calls->Enter("Range.SetText");
  // The range then covers exactly the new text, even when the target was cut short before the
  // final mark.
  span_ = model_->Replace(span_, DocumentCharacters(text));
}

long MemoryRange::Start() const {
  model_->calls->Enter("Range.Start");
  return span_.start;
}

long MemoryRange::End() const {
  model_->calls->Enter("Range.End");
  return span_.end;
}

void MemoryRange::SetRange(long start, long end) {
  model_->calls->Enter("Range.SetRange " + std::to_string(start) + " " + std::to_string(end));
  span_ = model_->Clamped({start, end});
}

void MemoryRange::SetFontSize(double points) {
  model_->calls->Enter("Range.SetFontSize");
  model_->ChangeFormat(span_, [&](CharacterFormat& format) { format.size = points; });
}

void MemoryRange::SetFontName(const std::string& name) {
  model_->calls->Enter("Range.SetFontName");
  model_->ChangeFormat(span_, [&](CharacterFormat& format) { format.fontName = name; });
}

void MemoryRange::SetLanguageID(int language) {
  model_->calls->Enter("Range.SetLanguageID " + std::to_string(language));
  model_->ChangeFormat(span_, [&](CharacterFormat& format) { format.language = language; });
}

void MemoryRange::InsertParagraphAfter() {
  model_->calls->Enter("Range.InsertParagraphAfter");
  const long start = span_.start;
  // For example, range {0, 4} gets a mark at 4 and becomes {0, 5}, taking in the new mark. A range
  // ending at Length() gets its mark ahead of the final mark.
  const Span mark = model_->Replace({span_.end, span_.end}, U"\r");
  span_ = {start, mark.end};
}

void MemoryRange::Select() {
  model_->calls->Enter("Range.Select");
  // Moving the selection is not an edit, so it works on a protected document too.
  model_->selection = model_->Clamped(span_);
}

}  // namespace memory_host
