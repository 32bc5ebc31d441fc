// A range of a memory document; it follows the document's edits for as
// long as it lives.

#ifndef VELORIN_HOSTS_MEMORY_MEMORY_RANGE_H_
#define VELORIN_HOSTS_MEMORY_MEMORY_RANGE_H_

#include <memory>
#include <string>

#include "hosts/memory/document_model.h"
#include "word/word_host.h"

namespace memory_host {

class MemoryRange : public word::Range {
 public:
  MemoryRange(std::shared_ptr<DocumentModel> model, Span span);
  ~MemoryRange() override;
  MemoryRange(const MemoryRange&) = delete;
  MemoryRange& operator=(const MemoryRange&) = delete;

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

 private:
  std::shared_ptr<DocumentModel> model_;
  Span span_;
};

}  // namespace memory_host

#endif  // VELORIN_HOSTS_MEMORY_MEMORY_RANGE_H_
