#include "hosts/writer/uno/writer_selection.h"

#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include "hosts/writer/uno/host_call.h"
#include "hosts/writer/uno/write_protection.h"
#include "hosts/writer/uno/writer_range.h"

namespace writer {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

WriterSelection::WriterSelection(Reference<css::frame::XModel> model)
    : model_(std::move(model)) {}

Reference<css::text::XTextViewCursor> WriterSelection::ViewCursor() const {
  Reference<css::text::XTextViewCursorSupplier> supplier(model_->getCurrentController(),
                                                         UNO_QUERY_THROW);
  return supplier->getViewCursor();
}

std::unique_ptr<word::Range> WriterSelection::GetRange() {
  return HostCall([&] {
    Reference<css::text::XTextViewCursor> view = ViewCursor();
    Reference<css::text::XTextCursor> cursor =
        view->getText()->createTextCursorByRange(AsRange(view));
    return std::unique_ptr<word::Range>(new WriterRange(model_, cursor));
  });
}

void WriterSelection::SetLanguageID(int language) {
  HostCall([&] {
    Reference<css::text::XTextViewCursor> view = ViewCursor();
    RequireEditable(model_, AsRange(view));
    Reference<css::text::XTextCursor> range =
        view->getText()->createTextCursorByRange(AsRange(view));
    // A selection that ends where a paragraph starts ends with the previous
    // paragraph's mark. Writer would give the language to that next
    // paragraph too when it is empty (the one after an inserted block), and
    // whatever is typed there; the word processor leaves it as it was.
    Reference<css::text::XParagraphCursor> end(
        view->getText()->createTextCursorByRange(view->getEnd()), UNO_QUERY_THROW);
    if (!range->isCollapsed() && end->isStartOfParagraph()) {
      range->collapseToStart();
      range->gotoRange(view->getEnd(), true);
      range->goLeft(1, true);
    }
    SetRangeLanguage(AsRange(range), language);
  });
}

void WriterSelection::MoveRight(int unit, int count) {
  if (unit != word::kUnitCharacter) {
    throw word::HostError("Writer moves the selection only by characters.");
  }
  HostCall([&] {
    Reference<css::text::XTextViewCursor> view = ViewCursor();
    // As in the word processor, the first step only collapses a selection.
    if (count > 0 && !view->isCollapsed()) {
      view->collapseToEnd();
      --count;
    }
    while (count > 0) {
      auto step = static_cast<sal_Int16>(std::min(count, 32767));
      if (!view->goRight(step, false)) break;
      count -= step;
    }
  });
}

}  // namespace writer
