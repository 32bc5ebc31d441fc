// word::Application over a running Writer: the open text documents, the
// current one as the active document, its view cursor as the selection.
// Switching screen updating off locks the document's controllers and opens
// one undo step ("Insert address"); switching it on closes both, so that an
// insertion, however many calls it takes, is taken back by one undo.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_APPLICATION_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_APPLICATION_H_

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "hosts/writer/uno/writer_document.h"
#include "word/word_host.h"

namespace writer {

namespace css = ::com::sun::star;

inline constexpr const char* kInsertUndoTitle = "Insert address";

// The open text documents, newest first.
std::vector<css::uno::Reference<css::frame::XModel>> TextDocuments(
    const css::uno::Reference<css::frame::XDesktop2>& desktop);

class WriterApplication : public word::Application {
 public:
  WriterApplication(css::uno::Reference<css::uno::XComponentContext> context,
                    css::uno::Reference<css::frame::XDesktop2> desktop);
  ~WriterApplication() override;

  std::string Version() override;
  int DocumentCount() override;
  word::Document& ActiveDocument() override;
  word::Selection& GetSelection() override;
  void SetScreenUpdating(bool on) override;
  void ScreenRefresh() override;

 private:
  WriterDocument& DocumentFor(const css::uno::Reference<css::frame::XModel>& model);

  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
  std::mutex mutex_;
  // One object per document, kept while the host runs, so that references
  // the add-in holds stay valid.
  std::map<css::uno::XInterface*, std::unique_ptr<WriterDocument>> documents_;
  // The document whose controllers are locked while screen updating is off.
  css::uno::Reference<css::frame::XModel> frozen_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_APPLICATION_H_
