// word::Selection over the view cursor of a document's current controller.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_SELECTION_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_SELECTION_H_

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>

#include "word/word_host.h"

namespace writer {

namespace css = ::com::sun::star;

// Keeps no cursor of its own: each call looks up the current controller's view cursor, so it sees
// the selection as it is at that moment.
class WriterSelection : public word::Selection {
 public:
  explicit WriterSelection(css::uno::Reference<css::frame::XModel> model);

  std::unique_ptr<word::Range> GetRange() override;
  void SetLanguageID(int language) override;
  // Only word::kUnitCharacter is accepted; any other unit throws before Writer is touched.
  void MoveRight(int unit, int count) override;

 private:
  // Throws when the current controller is not a view-cursor supplier.
  css::uno::Reference<css::text::XTextViewCursor> ViewCursor() const;

  css::uno::Reference<css::frame::XModel> model_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_SELECTION_H_
