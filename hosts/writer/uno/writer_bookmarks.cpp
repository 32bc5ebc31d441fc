/*
 * Creates, removes and looks up named bookmarks in a Writer model. WriterBookmarks exposes these
 * to the word interfaces and runs each through HostCall. Setting a name that already exists first
 * removes the old bookmark of that name.
 */
#include "hosts/writer/uno/writer_bookmarks.h"

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>

#include "hosts/writer/uno/host_call.h"
#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_range.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

Reference<css::container::XNameAccess> BookmarksOf(
    const Reference<css::frame::XModel>& model) {
  // A model without the bookmarks supplier throws rather than giving an empty reference.
  Reference<css::text::XBookmarksSupplier> supplier(model, UNO_QUERY_THROW);
  return supplier->getBookmarks();
}

}  // namespace

bool RemoveBookmark(const Reference<css::frame::XModel>& model, const std::string& name) {
  Reference<css::container::XNameAccess> bookmarks = BookmarksOf(model);
  if (!bookmarks->hasByName(ToOUString(name))) return false;
  Reference<css::text::XTextContent> old(bookmarks->getByName(ToOUString(name)), UNO_QUERY_THROW);
  // Removal goes through the text that holds the bookmark's anchor, not a fixed text of the
  // document.
  old->getAnchor()->getText()->removeTextContent(old);
  return true;
}

void SetBookmark(const Reference<css::frame::XModel>& model, const std::string& name,
                 const Reference<css::text::XTextRange>& range) {
  // Returns false, ignored here, when no bookmark of that name exists.
  RemoveBookmark(model, name);
  Reference<css::lang::XMultiServiceFactory> factory(model, UNO_QUERY_THROW);
  Reference<css::text::XTextContent> bookmark(
      factory->createInstance("com.sun.star.text.Bookmark"), UNO_QUERY_THROW);
  Reference<css::container::XNamed>(bookmark, UNO_QUERY_THROW)->setName(ToOUString(name));
  // Inserted into the text that holds the range; with absorb set, the bookmark spans the range
  // instead of being placed at its end.
  range->getText()->insertTextContent(range, bookmark, true);
}

WriterBookmarks::WriterBookmarks(Reference<css::frame::XModel> model)
    : model_(std::move(model)) {}

bool WriterBookmarks::Exists(const std::string& name) {
  return HostCall([&] { return BookmarksOf(model_)->hasByName(ToOUString(name)); });
}

std::unique_ptr<word::Range> WriterBookmarks::Item(const std::string& name) {
  return HostCall([&] {
    Reference<css::container::XNameAccess> bookmarks = BookmarksOf(model_);
    if (!bookmarks->hasByName(ToOUString(name))) {
      throw word::HostError("The document has no bookmark \"" + name + "\".");
    }
    Reference<css::text::XTextContent> bookmark(bookmarks->getByName(ToOUString(name)),
                                                UNO_QUERY_THROW);
    Reference<css::text::XTextRange> anchor = bookmark->getAnchor();
    // The result is a new cursor over the anchor, made in the anchor's own text, and it keeps the
    // bookmark's name.
    return std::unique_ptr<word::Range>(new WriterRange(
        model_, anchor->getText()->createTextCursorByRange(anchor), name));
  });
}

void WriterBookmarks::Add(const std::string& name, const word::Range& range) {
  // Only a range made by this host carries the cursor that SetBookmark needs; any other
  // word::Range is refused before Writer is called.
  const auto* writerRange = dynamic_cast<const WriterRange*>(&range);
  if (writerRange == nullptr) {
    throw word::HostError("The range does not belong to a Writer document.");
  }
  HostCall([&] { SetBookmark(model_, name, AsRange(writerRange->Cursor())); });
}

}  // namespace writer
