// word::Bookmarks over a Writer document's bookmarks.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_BOOKMARKS_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_BOOKMARKS_H_

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include "word/word_host.h"

namespace writer {

namespace css = ::com::sun::star;

// Removes the bookmark `name` (its text stays); false when there is none.
bool RemoveBookmark(const css::uno::Reference<css::frame::XModel>& model,
                    const std::string& name);
// Sets the bookmark `name` over `range`, in place of one of that name.
void SetBookmark(const css::uno::Reference<css::frame::XModel>& model, const std::string& name,
                 const css::uno::Reference<css::text::XTextRange>& range);

class WriterBookmarks : public word::Bookmarks {
 public:
  explicit WriterBookmarks(css::uno::Reference<css::frame::XModel> model);

  bool Exists(const std::string& name) override;
  std::unique_ptr<word::Range> Item(const std::string& name) override;
  // Writer renames a second bookmark of a name instead of moving the first,
  // so the old one goes (its text stays) before the new one is set.
  void Add(const std::string& name, const word::Range& range) override;

 private:
  css::uno::Reference<css::frame::XModel> model_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_BOOKMARKS_H_
