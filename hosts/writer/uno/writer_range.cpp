#include "hosts/writer/uno/writer_range.h"

#include <algorithm>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "hosts/writer/uno/host_call.h"
#include "hosts/writer/uno/language_ids.h"
#include "hosts/writer/uno/uno_text.h"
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
void CopyCharacterFormat(const Reference<css::text::XTextCursor>& from,
                         const Reference<css::text::XTextCursor>& to) {
  static const char* const kNames[] = {
      "CharFontName",   "CharHeight",       "CharHeightAsian",   "CharHeightComplex",
      "CharLocale",     "CharLocaleAsian",  "CharLocaleComplex", "CharWeight",
      "CharPosture",    "CharUnderline",    "CharColor",
  };
  Reference<css::beans::XPropertySet> source(from, UNO_QUERY_THROW);
  Reference<css::beans::XPropertySet> target(to, UNO_QUERY_THROW);
  for (const char* name : kNames) {
    rtl::OUString property = rtl::OUString::createFromAscii(name);
    target->setPropertyValue(property, source->getPropertyValue(property));
  }
}

}  // namespace

WriterRange::WriterRange(Reference<css::frame::XModel> model,
                         Reference<css::text::XTextCursor> cursor)
    : model_(std::move(model)), cursor_(std::move(cursor)) {}

std::string WriterRange::Text() const {
  return HostCall([&] { return FromWriterText(cursor_->getString()); });
}

void WriterRange::SetText(const std::string& text) {
  HostCall([&] {
    RequireEditable();
    long start = Start();
    rtl::OUString writerText = ToWriterText(text);
    cursor_->setString(writerText);
    SetRange(start, start + DocumentLength(writerText));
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
