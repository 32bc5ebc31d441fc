/*
 * Probes a Writer document over UNO for tests. It reads paragraphs with their text portions'
 * character properties, lists, reads and adds bookmarks, places and reads the view cursor, and
 * dispatches commands to a frame. Body positions are character counts from the start of the
 * document's main text. BodyCursor turns a start..end pair into a selecting text cursor, and
 * ViewCursorStart and BookmarkRanges turn a range back into a count by selecting from the body
 * start up to it and measuring the selected string. The dispatching functions all go through
 * DispatchHelper on the frame's dispatch provider.
 */
#include "tests/hosts/writer/writer_probe.h"

#include <algorithm>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/DispatchResultEvent.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "hosts/writer/uno/uno_text.h"

namespace writer_test {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// Builds a model cursor over body positions start..end: it collapses at the body start, moves
// right start characters without selecting, then extends end - start characters. For example,
// start 2 and end 5 select characters 2, 3 and 4. Both counts are narrowed to sal_Int16, the type
// goRight takes.
Reference<css::text::XTextCursor> BodyCursor(
    const Reference<css::text::XTextDocument>& document, long start, long end) {
  Reference<css::text::XTextCursor> cursor = document->getText()->createTextCursor();
  cursor->gotoStart(false);
  cursor->goRight(static_cast<sal_Int16>(start), false);
  cursor->goRight(static_cast<sal_Int16>(end - start), true);
  return cursor;
}

// The view cursor comes from the model's current controller; UNO_QUERY_THROW throws when the model
// or its controller lacks the queried interface.
Reference<css::text::XTextViewCursor> ViewCursor(
    const Reference<css::text::XTextDocument>& document) {
  Reference<css::text::XTextViewCursorSupplier> supplier(
      Reference<css::frame::XModel>(document, UNO_QUERY_THROW)->getCurrentController(),
      UNO_QUERY_THROW);
  return supplier->getViewCursor();
}

}  // namespace

// Walks the body text's enumeration and skips elements that offer no enumeration of their own.
// Each kept paragraph carries its whole string plus one Portion per portion of type "Text"; any
// other portion type is left out.
std::vector<Paragraph> Paragraphs(const Reference<css::text::XTextDocument>& document) {
  std::vector<Paragraph> paragraphs;
  Reference<css::container::XEnumerationAccess> body(document->getText(), UNO_QUERY_THROW);
  Reference<css::container::XEnumeration> each = body->createEnumeration();
  while (each->hasMoreElements()) {
    Reference<css::container::XEnumerationAccess> paragraph(each->nextElement(), UNO_QUERY);
    if (!paragraph.is()) continue;
    Paragraph result;
    result.text = writer::ToUtf8(
        Reference<css::text::XTextRange>(paragraph, UNO_QUERY_THROW)->getString());
    Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
    while (portions->hasMoreElements()) {
      Reference<css::text::XTextRange> range(portions->nextElement(), UNO_QUERY_THROW);
      Reference<css::beans::XPropertySet> properties(range, UNO_QUERY_THROW);
      rtl::OUString type;
      // If the type cannot be extracted as a string it stays empty and the portion is skipped.
      properties->getPropertyValue("TextPortionType") >>= type;
      if (type != "Text") continue;
      Portion portion;
      portion.text = writer::ToUtf8(range->getString());
      rtl::OUString font;
      properties->getPropertyValue("CharFontName") >>= font;
      portion.font = writer::ToUtf8(font);
      // Portion::height keeps its default 0 when the value does not extract to a float.
      properties->getPropertyValue("CharHeight") >>= portion.height;
      css::lang::Locale locale;
      properties->getPropertyValue("CharLocale") >>= locale;
      portion.language = writer::ToUtf8(locale.Language);
      result.portions.push_back(portion);
    }
    // An empty paragraph has no text portion: read its own properties.
    if (result.portions.empty()) {
      // The paragraph's own property set supplies font, height and language, so every returned
      // Paragraph has at least one portion.
      Reference<css::beans::XPropertySet> properties(paragraph, UNO_QUERY_THROW);
      Portion portion;
      rtl::OUString font;
      properties->getPropertyValue("CharFontName") >>= font;
      portion.font = writer::ToUtf8(font);
      properties->getPropertyValue("CharHeight") >>= portion.height;
      css::lang::Locale locale;
      properties->getPropertyValue("CharLocale") >>= locale;
      portion.language = writer::ToUtf8(locale.Language);
      result.portions.push_back(portion);
    }
    paragraphs.push_back(result);
  }
  return paragraphs;
}

// Names come in the order getElementNames returns them, unsorted.
std::vector<std::string> BookmarkNames(const Reference<css::text::XTextDocument>& document) {
  std::vector<std::string> names;
  Reference<css::text::XBookmarksSupplier> supplier(document, UNO_QUERY_THROW);
  for (const rtl::OUString& name : supplier->getBookmarks()->getElementNames()) {
    names.push_back(writer::ToUtf8(name));
  }
  return names;
}

// getByName on XNameAccess throws for an unknown name. The anchor's text goes through
// FromWriterText rather than ToUtf8.
std::string BookmarkText(const Reference<css::text::XTextDocument>& document,
                         const std::string& name) {
  Reference<css::text::XBookmarksSupplier> supplier(document, UNO_QUERY_THROW);
  Reference<css::text::XTextContent> bookmark(
      supplier->getBookmarks()->getByName(writer::ToOUString(name)), UNO_QUERY_THROW);
  return writer::FromWriterText(bookmark->getAnchor()->getString());
}

// The bookmark is created from the document's own service factory and named before insertion. With
// absorb set to true, insertTextContent lets it span the cursor's range instead of sitting at a
// single point.
void AddBookmark(const Reference<css::text::XTextDocument>& document, const std::string& name,
                 long start, long end) {
  Reference<css::lang::XMultiServiceFactory> factory(document, UNO_QUERY_THROW);
  Reference<css::text::XTextContent> bookmark(
      factory->createInstance("com.sun.star.text.Bookmark"), UNO_QUERY_THROW);
  Reference<css::container::XNamed>(bookmark, UNO_QUERY_THROW)->setName(writer::ToOUString(name));
  Reference<css::text::XTextCursor> cursor = BodyCursor(document, start, end);
  document->getText()->insertTextContent(Reference<css::text::XTextRange>(cursor.get()),
                                         bookmark, true);
}

// The controller's selection supplier receives a model cursor wrapped in an Any, and the view
// cursor follows that selection.
void SelectBody(const Reference<css::text::XTextDocument>& document, long start, long end) {
  Reference<css::view::XSelectionSupplier> selection(
      Reference<css::frame::XModel>(document, UNO_QUERY_THROW)->getCurrentController(),
      UNO_QUERY_THROW);
  selection->select(Any(BodyCursor(document, start, end)));
}

// A probe selects from the body start to the view cursor's start, and its string length is the
// position: a view cursor placed right after "Hello" at the start of the body gives 5.
long ViewCursorStart(const Reference<css::text::XTextDocument>& document) {
  Reference<css::text::XTextViewCursor> view = ViewCursor(document);
  Reference<css::text::XTextCursor> probe = document->getText()->createTextCursor();
  probe->gotoStart(false);
  probe->gotoRange(view->getStart(), true);
  return probe->getString().getLength();
}

bool ViewCursorCollapsed(const Reference<css::text::XTextDocument>& document) {
  return ViewCursor(document)->isCollapsed();
}

std::string SelectedText(const Reference<css::text::XTextDocument>& document) {
  return writer::ToUtf8(ViewCursor(document)->getString());
}

// The outcome is either a DispatchResultEvent whose Result holds the text or a bare string.
// Anything else leaves the text empty, so the function returns "".
std::string PressButton(const Reference<css::uno::XComponentContext>& context,
                        const Reference<css::frame::XFrame>& frame, const std::string& command) {
  // The extension's dispatch is a notifying one: the helper waits for its
  // outcome and returns it.
  Any outcome = css::frame::DispatchHelper::create(context)->executeDispatch(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW),
      writer::ToOUString("vnd.velorin:" + command), "", 0, {});
  css::frame::DispatchResultEvent event;
  rtl::OUString text;
  if (outcome >>= event) {
    event.Result >>= text;
  } else {
    outcome >>= text;
  }
  return writer::ToUtf8(text);
}

// The dispatch result is discarded, so failures show only through the document's state.
void RunWriterCommand(const Reference<css::uno::XComponentContext>& context,
                      const Reference<css::frame::XFrame>& frame, const std::string& command) {
  css::frame::DispatchHelper::create(context)->executeDispatch(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW),
      writer::ToOUString(command), "", 0, {});
}

// The single "Text" argument carries the string that .uno:InsertText inserts at the view cursor.
void TypeText(const Reference<css::uno::XComponentContext>& context,
              const Reference<css::frame::XFrame>& frame, const std::string& text) {
  css::uno::Sequence<css::beans::PropertyValue> args(1);
  args[0].Name = "Text";
  args[0].Value <<= writer::ToOUString(text);
  css::frame::DispatchHelper::create(context)->executeDispatch(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW), ".uno:InsertText", "", 0,
      args);
}

// Each bookmark becomes "name start..end", with both ends measured like ViewCursorStart: a probe
// spans the body start to the anchor's start or end. For example, a bookmark "b" over characters 2
// to 4 gives "b 2..5".
std::vector<std::string> BookmarkRanges(const Reference<css::text::XTextDocument>& document) {
  Reference<css::text::XBookmarksSupplier> supplier(document, UNO_QUERY_THROW);
  Reference<css::container::XNameAccess> bookmarks = supplier->getBookmarks();
  std::vector<std::string> ranges;
  for (const rtl::OUString& name : bookmarks->getElementNames()) {
    Reference<css::text::XTextContent> bookmark(bookmarks->getByName(name), UNO_QUERY_THROW);
    Reference<css::text::XTextRange> anchor = bookmark->getAnchor();
    auto position = [&](const Reference<css::text::XTextRange>& place) {
      Reference<css::text::XTextCursor> probe = document->getText()->createTextCursor();
      probe->gotoStart(false);
      probe->gotoRange(place, true);
      return probe->getString().getLength();
    };
    ranges.push_back(writer::ToUtf8(name) + " " + std::to_string(position(anchor->getStart())) +
                     ".." + std::to_string(position(anchor->getEnd())));
  }
  // The whole strings are sorted, so the name decides the order first and the result does not
  // depend on getElementNames.
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}

// The weight stays 0 when CharWeight over the range does not extract to a float.
float BodyWeight(const Reference<css::text::XTextDocument>& document, long start, long end) {
  float weight = 0;
  Reference<css::beans::XPropertySet>(BodyCursor(document, start, end), UNO_QUERY_THROW)
          ->getPropertyValue("CharWeight") >>= weight;
  return weight;
}

}  // namespace writer_test
