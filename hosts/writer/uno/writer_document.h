// word::Document over a Writer text document. Writer's nearest equivalents
// of document protection: a form-only protection (ProtectForm), lifted
// without a password, and protected change recording, which needs its
// password. Protected sections protect ranges, not the document: the
// ranges refuse changes inside them.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_DOCUMENT_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_DOCUMENT_H_

#include <com/sun/star/frame/XModel.hpp>

#include "hosts/writer/uno/writer_bookmarks.h"
#include "hosts/writer/uno/writer_selection.h"
#include "word/word_host.h"

namespace writer {

namespace css = ::com::sun::star;

// The word processor's protection types that Writer has.
inline constexpr int kProtectionAllowOnlyRevisions = 0;
inline constexpr int kProtectionAllowOnlyFormFields = 2;

class WriterDocument : public word::Document {
 public:
  explicit WriterDocument(css::uno::Reference<css::frame::XModel> model);

  std::string Name() override;
  int ProtectionType() override;
  void Unprotect(const std::string& password) override;
  word::Bookmarks& GetBookmarks() override { return bookmarks_; }

  WriterSelection& GetSelection() { return selection_; }
  const css::uno::Reference<css::frame::XModel>& Model() const { return model_; }

 private:
  css::uno::Reference<css::frame::XModel> model_;
  WriterBookmarks bookmarks_;
  WriterSelection selection_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_DOCUMENT_H_
