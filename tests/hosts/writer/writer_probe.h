// Looking into a Writer document over UNO, independently of the host's
// classes: paragraphs with their text portions and character properties,
// bookmarks, the view cursor.

#ifndef VELORIN_TESTS_HOSTS_WRITER_WRITER_PROBE_H_
#define VELORIN_TESTS_HOSTS_WRITER_WRITER_PROBE_H_

#include <string>
#include <vector>

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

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
// The text the view cursor (the user's selection) covers.
std::string SelectedText(const css::uno::Reference<css::text::XTextDocument>& document);

// The text the Velorin button's extension shows the user when no host
// answers.
inline constexpr const char* kNotRunning =
    "Velorin is not running. Start it again to use the Velorin button.";
// Presses the button of "vnd.velorin:<command>" in `frame` as Writer's
// toolbar does, and returns the outcome the extension reports: "delivered",
// "unknown command" (a host answered but knows no such command) or the
// message the user was shown.
std::string PressButton(const css::uno::Reference<css::uno::XComponentContext>& context,
                        const css::uno::Reference<css::frame::XFrame>& frame,
                        const std::string& command = "Velorin");
// Runs one of Writer's own commands (".uno:Bold") in `frame`.
void RunWriterCommand(const css::uno::Reference<css::uno::XComponentContext>& context,
                      const css::uno::Reference<css::frame::XFrame>& frame,
                      const std::string& command);
// Types `text` at the view cursor as the keyboard does (".uno:InsertText").
void TypeText(const css::uno::Reference<css::uno::XComponentContext>& context,
              const css::uno::Reference<css::frame::XFrame>& frame, const std::string& text);
// Every bookmark with its body positions, as "name start..end", in name order.
std::vector<std::string> BookmarkRanges(
    const css::uno::Reference<css::text::XTextDocument>& document);
// The character weight over body positions start..end (150: bold).
float BodyWeight(const css::uno::Reference<css::text::XTextDocument>& document, long start,
                 long end);

}  // namespace writer_test

#endif  // VELORIN_TESTS_HOSTS_WRITER_WRITER_PROBE_H_
