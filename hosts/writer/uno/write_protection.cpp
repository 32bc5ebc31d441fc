/*
 * Decides whether a text range may be changed. It reads protection properties at the range's two
 * ends and at each paragraph inside it, and RequireEditable throws the matching HostError.
 */
#include "hosts/writer/uno/write_protection.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextSection.hpp>

#include "word/word_host.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;

// A missing object or property reads as false. So does a value that is not a boolean, since >>=
// then leaves value unchanged.
bool BoolProperty(const Reference<css::beans::XPropertySet>& object,
                  const char* name) {
  if (!object.is() || !object->getPropertySetInfo()->hasPropertyByName(
                          rtl::OUString::createFromAscii(name))) {
    return false;
  }
  bool value = false;
  object->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
  return value;
}

// Returns an empty reference when the object, the property or the wanted interface is absent.
template <typename T>
Reference<T> ObjectProperty(const Reference<css::beans::XPropertySet>& object,
                            const char* name) {
  Reference<T> value;
  if (object.is() && object->getPropertySetInfo()->hasPropertyByName(
                         rtl::OUString::createFromAscii(name))) {
    object->getPropertyValue(rtl::OUString::createFromAscii(name)) >>= value;
  }
  return value;
}

// Protected by its section (or a section around it), its cell or its frame.
bool IsProtectedAt(const Reference<css::beans::XPropertySet>& place) {
  // Walks from the innermost section outward through getParentSection, so a protected section
  // enclosing an unprotected one still counts.
  for (auto section = ObjectProperty<css::text::XTextSection>(place, "TextSection");
       section.is(); section = section->getParentSection()) {
    if (BoolProperty(Reference<css::beans::XPropertySet>(section, UNO_QUERY),
                     "IsProtected")) {
      return true;
    }
  }
  auto cell = ObjectProperty<css::beans::XPropertySet>(place, "Cell");
  if (BoolProperty(cell, "IsProtected")) return true;
  auto frame = ObjectProperty<css::beans::XPropertySet>(place, "TextFrame");
  return BoolProperty(frame, "ContentProtected");
}

bool IsProtectedRange(const Reference<css::text::XTextRange>& range) {
  Reference<css::text::XText> text = range->getText();
  // A cursor at each end of the range is asked for its TextSection, Cell and TextFrame.
  for (const auto& end : {range->getStart(), range->getEnd()}) {
    Reference<css::beans::XPropertySet> place(text->createTextCursorByRange(end),
                                              UNO_QUERY);
    if (IsProtectedAt(place)) return true;
  }
  // A protected section may lie wholly inside the range.
  Reference<css::container::XEnumerationAccess> paragraphs(
      text->createTextCursorByRange(range), UNO_QUERY);
  // If the cursor cannot enumerate paragraphs, only the two ends have been checked.
  if (!paragraphs.is()) return false;
  Reference<css::container::XEnumeration> each = paragraphs->createEnumeration();
  while (each->hasMoreElements()) {
    Reference<css::beans::XPropertySet> paragraph(each->nextElement(), UNO_QUERY);
    if (IsProtectedAt(paragraph)) return true;
  }
  return false;
}

}  // namespace

void RequireEditable(const Reference<css::frame::XModel>& model,
                     const Reference<css::text::XTextRange>& range) {
  Reference<css::frame::XStorable> storable(model, UNO_QUERY);
  // Read-only is tested first, so a read-only document reports that text even when the range is
  // also protected. A model without XStorable skips this test.
  if (storable.is() && storable->isReadonly()) throw word::HostError(kReadOnlyText);
  if (IsProtectedRange(range)) throw word::HostError(kWriteProtectedText);
}

}  // namespace writer
