// The in-memory word processor: open documents (the last opened is the
// active one), the selection of the active document, screen updating, and a
// log of every call with planned failures (host_calls.h). It implements the
// automation interfaces of word/ and can register itself as the
// running "Word.Application", as a word processor does when it starts.
//
//   auto word = std::make_shared<memory_host::MemoryApplication>();
//   memory_host::MemoryDocument& letter = word->Open("Letter.doc", "Dear Sir,");
//   memory_host::RunningRegistration running(word);   // until it goes
//   ... the add-in obtains the application and inserts ...
//   EXPECT_TRUE(word->ScreenUpdating());
//   EXPECT_EQ(word->RefreshCount(), 1);

#ifndef VELORIN_HOSTS_MEMORY_MEMORY_APPLICATION_H_
#define VELORIN_HOSTS_MEMORY_MEMORY_APPLICATION_H_

#include <memory>
#include <string>
#include <vector>

#include "hosts/memory/host_calls.h"
#include "hosts/memory/memory_document.h"
#include "platform/rot/running_object_table.h"
#include "word/word_host.h"

namespace memory_host {

class MemoryApplication : public word::Application {
 public:
  explicit MemoryApplication(std::string version = "8.0");
  ~MemoryApplication() override;

  // ---- word::Application
  std::string Version() override;
  int DocumentCount() override;
  word::Document& ActiveDocument() override;
  // The selection of the active document; throws when none is open.
  word::Selection& GetSelection() override;
  void SetScreenUpdating(bool on) override;
  void ScreenRefresh() override;

  // ---- Set-up and inspection for tests.
  // Opens a new document (see MemoryDocument) and makes it the active one.
  MemoryDocument& Open(const std::string& name, const std::string& text = "",
                       CharacterFormat format = {});
  void CloseAll();
  MemoryDocument& Active();
  bool HasDocuments() const { return !documents_.empty(); }

  bool ScreenUpdating() const { return screenUpdating_; }
  int RefreshCount() const { return refreshCount_; }
  HostCalls& Calls() { return *calls_; }

 private:
  std::shared_ptr<HostCalls> calls_ = std::make_shared<HostCalls>();
  std::string version_;
  std::vector<std::unique_ptr<MemoryDocument>> documents_;
  std::unique_ptr<word::Selection> selection_;
  bool screenUpdating_ = true;
  int refreshCount_ = 0;
};

// The application registered as the running "Word.Application" for as long
// as this object lives. It answers only the word processor's application
// interface identifier; `failure`, when not empty, makes that query throw
// word::HostError with this text (a word processor that cannot be reached).
class RunningRegistration {
 public:
  explicit RunningRegistration(std::shared_ptr<MemoryApplication> application,
                               std::string failure = "");
  ~RunningRegistration();
  RunningRegistration(const RunningRegistration&) = delete;
  RunningRegistration& operator=(const RunningRegistration&) = delete;
};

}  // namespace memory_host

#endif  // VELORIN_HOSTS_MEMORY_MEMORY_APPLICATION_H_
