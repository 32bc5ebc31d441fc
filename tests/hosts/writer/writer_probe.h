// Looking into a Writer document over UNO, independently of the host's
// classes: paragraphs with their text portions and character properties,
// bookmarks, the view cursor.

#ifndef VELORIN_TESTS_HOSTS_WRITER_WRITER_PROBE_H_
#define VELORIN_TESTS_HOSTS_WRITER_WRITER_PROBE_H_

#include <string>
#include <vector>

#include <com/sun/star/text/XTextDocument.hpp>

namespace writer_test {

namespace css = ::com::sun::star;

struct Portion {
  std::string text;
  std::string font;
  float height = 0;
  std::string language;  // CharLocale's language ("zxx": no proofing)
};

struct Paragraph {
  std::string text;
  std::vector<Portion> portions;
};

std::vector<Paragraph> Paragraphs(const css::uno::Reference<css::text::XTextDocument>& document);
std::vector<std::string> BookmarkNames(const css::uno::Reference<css::text::XTextDocument>& document);
// The bookmark's text, paragraph breaks as "\r".
std::string BookmarkText(const css::uno::Reference<css::text::XTextDocument>& document,
                         const std::string& name);
// Adds a bookmark over body positions start..end.
void AddBookmark(const css::uno::Reference<css::text::XTextDocument>& document,
                 const std::string& name, long start, long end);
// Puts the view cursor over body positions start..end.
void SelectBody(const css::uno::Reference<css::text::XTextDocument>& document, long start,
                long end);
// The view cursor's start in body positions, and whether it is collapsed.
long ViewCursorStart(const css::uno::Reference<css::text::XTextDocument>& document);
bool ViewCursorCollapsed(const css::uno::Reference<css::text::XTextDocument>& document);

}  // namespace writer_test

#endif  // VELORIN_TESTS_HOSTS_WRITER_WRITER_PROBE_H_
