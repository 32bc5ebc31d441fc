// One headless Writer per test program: started with a profile of its own
// in a temporary folder and a pipe of its own, stopped at the end.

#ifndef VELORIN_TESTS_HOSTS_WRITER_OFFICE_FIXTURE_H_
#define VELORIN_TESTS_HOSTS_WRITER_OFFICE_FIXTURE_H_

#include <string>

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <gtest/gtest.h>

#include "hosts/writer/uno/office_connection.h"

namespace writer_test {

namespace css = ::com::sun::star;

class Office : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

  static Office& Get();
  const std::string& PipeName() const { return pipe_; }
  const std::string& ProfileFolder() const { return profile_; }
  writer::OfficeConnection& Connection() { return *connection_; }
  // A scratch folder for files the tests write.
  std::string ScratchFolder() const { return folder_ + "/files"; }
  // The log of the Velorin button's extension inside this Writer.
  std::string ButtonLog() const { return ScratchFolder() + "/button.log"; }

 private:
  std::string pipe_;
  std::string folder_;  // holds the profile and the scratch folder
  std::string profile_;
  pid_t pid_ = 0;
  std::optional<writer::OfficeConnection> connection_;
};

// A file of the profile's Writer toolbars (custom_*.xml), or "".
std::string ReadProfileFile(const std::string& toolbarFile);

// A new text document holding `text` ("\r" separates paragraphs), with the
// cursor at its start; closed when the object goes.
class ScratchDocument {
 public:
  explicit ScratchDocument(const std::string& text = "");
  ~ScratchDocument();
  const css::uno::Reference<css::text::XTextDocument>& Get() const { return document_; }
  css::uno::Reference<css::frame::XModel> Model() const;
  // The whole body text, paragraph breaks as "\r".
  std::string Text() const;

 private:
  css::uno::Reference<css::text::XTextDocument> document_;
};

}  // namespace writer_test

#endif  // VELORIN_TESTS_HOSTS_WRITER_OFFICE_FIXTURE_H_
