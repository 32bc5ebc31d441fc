// word::Range over a Writer text cursor. Positions are counted within the
// cursor's own text (the body, a cell, a frame), every paragraph break as
// one character; the cursor moves with edits as Writer moves it.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_RANGE_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_RANGE_H_

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <string>

#include "word/word_host.h"

namespace writer {

namespace css = ::com::sun::star;

class WriterRange : public word::Range {
 public:
  // `bookmark` names the bookmark the range was taken from, or is empty.
  WriterRange(css::uno::Reference<css::frame::XModel> model,
              css::uno::Reference<css::text::XTextCursor> cursor,
              std::string bookmark = {});

  std::string Text() const override;
  void SetText(const std::string& text) override;
  long Start() const override;
  long End() const override;
  void SetRange(long start, long end) override;
  void SetFontSize(double points) override;
  void SetFontName(const std::string& name) override;
  void SetLanguageID(int language) override;
  void InsertParagraphAfter() override;
  void Select() override;

  const css::uno::Reference<css::text::XTextCursor>& Cursor() const { return cursor_; }

 private:
  long PositionOf(const css::uno::Reference<css::text::XTextRange>& place) const;
  void RequireEditable() const;

  css::uno::Reference<css::frame::XModel> model_;
  css::uno::Reference<css::text::XTextCursor> cursor_;
  std::string bookmark_;
};

// A cursor as the text range it is (the SDK's references do not convert
// upwards by themselves).
template <typename Cursor>
css::uno::Reference<css::text::XTextRange> AsRange(const css::uno::Reference<Cursor>& cursor) {
  return css::uno::Reference<css::text::XTextRange>(cursor.get());
}

// Sets the character properties that make `language` (a word language
// identifier) the language of `range`; throws word::HostError for an
// identifier Writer has no locale for.
void SetRangeLanguage(const css::uno::Reference<css::text::XTextRange>& range,
                      int language);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_RANGE_H_
