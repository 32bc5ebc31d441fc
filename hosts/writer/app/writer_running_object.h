// The host's application object in the running-object table: asked for the
// word processor's application interface, it gives the Writer application.

#ifndef VELORIN_HOSTS_WRITER_APP_WRITER_RUNNING_OBJECT_H_
#define VELORIN_HOSTS_WRITER_APP_WRITER_RUNNING_OBJECT_H_

#include <memory>

#include "platform/rot/running_object_table.h"
#include "word/word_host.h"

namespace writer {

class WriterRunningObject : public platform::RunningObject {
 public:
  explicit WriterRunningObject(std::shared_ptr<word::Application> application)
      : application_(std::move(application)) {}

  std::shared_ptr<void> QueryInterface(std::string_view iid) override {
    if (iid == platform::kWordApplicationIid) return application_;
    return nullptr;
  }

 private:
  std::shared_ptr<word::Application> application_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_APP_WRITER_RUNNING_OBJECT_H_
