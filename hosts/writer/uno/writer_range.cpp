#include "hosts/writer/uno/writer_range.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "hosts/writer/uno/host_call.h"
#include "hosts/writer/uno/language_ids.h"
#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_bookmarks.h"
#include "hosts/writer/uno/write_protection.h"

namespace writer {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// goRight takes at most 32767 characters at a time.
void GoRight(const Reference<css::text::XTextCursor>& cursor, long count, bool expand) {
  while (count > 0) {
    auto step = static_cast<sal_Int16>(std::min<long>(count, 32767));
    if (!cursor->goRight(step, expand)) return;  // end of the text
    count -= step;
  }
}

// The character properties a block's text takes from where it was typed.
constexpr const char* kFormatNames[] = {
    "CharFontName",      "CharFontStyleName", "CharFontFamily", "CharFontCharSet",
    "CharFontPitch",     "CharHeight",        "CharHeightAsian", "CharHeightComplex",
    "CharLocale",        "CharLocaleAsian",   "CharLocaleComplex", "CharWeight",
    "CharPosture",       "CharUnderline",     "CharColor",
};

void CopyCharacterFormat(const Reference<css::text::XTextCursor>& from,
                         const Reference<css::text::XTextCursor>& to) {
  Reference<css::beans::XPropertySet> source(from, UNO_QUERY_THROW);
  Reference<css::beans::XPropertySet> target(to, UNO_QUERY_THROW);
  for (const char* name : kFormatNames) {
    rtl::OUString property = rtl::OUString::createFromAscii(name);
    target->setPropertyValue(property, source->getPropertyValue(property));
  }
}

// The formatting a replaced text had at its first character: the values
// set on it directly; the rest came from its paragraph's style.
using DirectFormat = std::vector<std::pair<rtl::OUString, Any>>;

DirectFormat DirectFormatOfFirstCharacter(const Reference<css::text::XTextCursor>& range) {
  Reference<css::text::XTextCursor> first =
      range->getText()->createTextCursorByRange(range->getStart());
  first->goRight(1, true);
  Reference<css::beans::XPropertyState> state(first, UNO_QUERY_THROW);
  Reference<css::beans::XPropertySet> properties(first, UNO_QUERY_THROW);
  DirectFormat format;
  for (const char* name : kFormatNames) {
    rtl::OUString property = rtl::OUString::createFromAscii(name);
    if (state->getPropertyState(property) == css::beans::PropertyState_DIRECT_VALUE) {
      format.emplace_back(property, properties->getPropertyValue(property));
    }
  }
  return format;
}

// Gives `range` the paragraph style's formatting with `format` over it. Writer
// would give a text set over a range that ran to a paragraph's end (an old
// block's KIX line) that paragraph's formatting instead; the word processor
// gives it the formatting of the first character it replaced.
void ApplyDirectFormat(const Reference<css::text::XTextCursor>& range,
                       const DirectFormat& format) {
  Reference<css::beans::XPropertyState> state(range, UNO_QUERY_THROW);
  Reference<css::beans::XPropertySet> properties(range, UNO_QUERY_THROW);
  for (const char* name : kFormatNames) {
    state->setPropertyToDefault(rtl::OUString::createFromAscii(name));
  }
  for (const auto& [name, value] : format) properties->setPropertyValue(name, value);
}

}  // namespace

WriterRange::WriterRange(Reference<css::frame::XModel> model,
                         Reference<css::text::XTextCursor> cursor, std::string bookmark)
    : model_(std::move(model)), cursor_(std::move(cursor)), bookmark_(std::move(bookmark)) {}

std::string WriterRange::Text() const {
  return HostCall([&] { return FromWriterText(cursor_->getString()); });
}

void WriterRange::SetText(const std::string& text) {
  HostCall([&] {
    RequireEditable();
    long start = Start();
    rtl::OUString writerText = ToWriterText(text);
    std::optional<DirectFormat> replaced;
    if (!cursor_->isCollapsed()) replaced = DirectFormatOfFirstCharacter(cursor_);
    // The bookmark goes before its text is replaced and comes back over the
    // new text: Writer would shrink it to the new text's first paragraph, and
    // an undo of the replacement would take it along. So one undo restores it
    // over the old text.
    bool bookmarked = !bookmark_.empty() && RemoveBookmark(model_, bookmark_);
    cursor_->setString(writerText);
    SetRange(start, start + DocumentLength(writerText));
    if (replaced && !cursor_->isCollapsed()) ApplyDirectFormat(cursor_, *replaced);
    if (bookmarked) SetBookmark(model_, bookmark_, AsRange(cursor_));
  });
}

long WriterRange::PositionOf(const Reference<css::text::XTextRange>& place) const {
  Reference<css::text::XTextCursor> probe = cursor_->getText()->createTextCursor();
  probe->gotoStart(false);
  probe->gotoRange(place, true);
  return DocumentLength(probe->getString());
}

long WriterRange::Start() const {
  return HostCall([&] { return PositionOf(cursor_->getStart()); });
}

long WriterRange::End() const {
  return HostCall([&] { return PositionOf(cursor_->getEnd()); });
}

void WriterRange::SetRange(long start, long end) {
  HostCall([&] {
    start = std::max(0L, start);
    end = std::max(start, end);
    Reference<css::text::XTextCursor> cursor = cursor_->getText()->createTextCursor();
    cursor->gotoStart(false);
    GoRight(cursor, start, false);
    GoRight(cursor, end - start, true);
    cursor_ = cursor;
  });
}

void WriterRange::SetFontSize(double points) {
  HostCall([&] {
    RequireEditable();
    Reference<css::beans::XPropertySet> properties(cursor_, UNO_QUERY_THROW);
    Any height(static_cast<float>(points));
    properties->setPropertyValue("CharHeight", height);
    properties->setPropertyValue("CharHeightAsian", height);
    properties->setPropertyValue("CharHeightComplex", height);
  });
}

void WriterRange::SetFontName(const std::string& name) {
  HostCall([&] {
    RequireEditable();
    Reference<css::beans::XPropertySet> properties(cursor_, UNO_QUERY_THROW);
    properties->setPropertyValue("CharFontName", Any(ToOUString(name)));
  });
}

void WriterRange::SetLanguageID(int language) {
  HostCall([&] {
    RequireEditable();
    SetRangeLanguage(AsRange(cursor_), language);
  });
}

void WriterRange::InsertParagraphAfter() {
  HostCall([&] {
    RequireEditable();
    long start = Start();
    long end = End();
    Reference<css::text::XText> text = cursor_->getText();
    Reference<css::text::XParagraphCursor> after(
        text->createTextCursorByRange(cursor_->getEnd()), UNO_QUERY_THROW);
    bool nothingFollows = after->isEndOfParagraph();
    text->insertControlCharacter(cursor_->getEnd(),
                                 css::text::ControlCharacter::PARAGRAPH_BREAK, false);
    SetRange(start, end + 1);
    // Writer carries the formatting at the break (the KIX line's font, say)
    // into a new empty paragraph; the word processor leaves that paragraph
    // the formatting the text had where it was inserted, so typing there
    // continues as before.
    if (nothingFollows && end > start) {
      Reference<css::text::XTextCursor> first = text->createTextCursorByRange(cursor_->getStart());
      first->goRight(1, true);
      Reference<css::text::XTextCursor> next = text->createTextCursorByRange(cursor_->getEnd());
      CopyCharacterFormat(first, next);
    }
  });
}

void WriterRange::Select() {
  HostCall([&] {
    Reference<css::view::XSelectionSupplier> selection(model_->getCurrentController(),
                                                       UNO_QUERY_THROW);
    selection->select(Any(cursor_));
  });
}

void WriterRange::RequireEditable() const { writer::RequireEditable(model_, AsRange(cursor_)); }

void SetRangeLanguage(const Reference<css::text::XTextRange>& range, int language) {
  std::optional<css::lang::Locale> locale = LocaleOfLanguage(language);
  if (!locale) {
    throw word::HostError("Writer has no language for the identifier " +
                          std::to_string(language) + ".");
  }
  Reference<css::beans::XPropertySet> properties(range, UNO_QUERY_THROW);
  Any value(*locale);
  properties->setPropertyValue("CharLocale", value);
  properties->setPropertyValue("CharLocaleAsian", value);
  properties->setPropertyValue("CharLocaleComplex", value);
}

}  // namespace writer
