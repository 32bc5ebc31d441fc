/*
 * Runs one headless Writer for the whole test program as a gtest global environment. SetUp makes a
 * temporary folder holding the profile and a scratch folder, points the button extension's log
 * there, starts Writer on a pipe named after the process and connects; TearDown clears each open
 * text document's modified flag, asks the desktop to terminate, waits for or kills the process and
 * removes the folder. ScratchDocument opens a fresh text document over that connection and closes
 * it on destruction. Office::Get and everything built on it need SetUp to have run first.
 */
#include "tests/hosts/writer/office_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "hosts/writer/uno/office_process.h"
#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_application.h"

namespace writer_test {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {
Office* theOffice = nullptr;
}

Office& Office::Get() { return *theOffice; }

void Office::SetUp() {
  theOffice = this;
  // mkdtemp replaces the Xs in place, so the name must be a writable array, not a literal.
  char folder[] = "/tmp/velorin-writer-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  folder_ = folder;
  // A profile folder whose name a file URL must encode (blank, "%", "#",
  // non-ASCII): the tests that read the profile's toolbars and extensions
  // then show that Writer used this very folder.
  profile_ = folder_ + "/profile 100%41 #1 \xc3\xa9";
  std::filesystem::create_directories(ScratchFolder());
  // The process id keeps the pipes of test programs running side by side apart.
  pipe_ = "velorin_test_" + std::to_string(getpid());
  // The Velorin button's extension inside Writer logs each press that no
  // host answered here (Writer inherits the environment).
  setenv("VELORIN_BUTTON_LOG", ButtonLog().c_str(), 1);
  writer::OfficeStart start;
  start.pipeName = pipe_;
  start.headless = true;
  start.newDocument = false;
  start.profileFolder = profile_;
  pid_ = writer::StartOffice(start);
  // Waits up to 90 seconds for Writer to answer; the assertion ends SetUp if it never does.
  connection_ = writer::OfficeConnection::ConnectWithin(pipe_, std::chrono::seconds(90));
  ASSERT_TRUE(connection_.has_value()) << "Writer did not answer on " << pipe_;
}

void Office::TearDown() {
  if (connection_) {
    try {
      for (auto& model : writer::TextDocuments(connection_->Desktop())) {
        // A model without XModifiable throws here and leaves the loop through the catch below.
        Reference<css::util::XModifiable>(model, UNO_QUERY_THROW)->setModified(false);
      }
      connection_->Desktop()->terminate();
    } catch (const css::uno::Exception&) {
      // The bridge ends while Writer terminates.
    }
    connection_->Close();
  }
  // pid_ stays 0 when SetUp stopped before StartOffice; otherwise Writer gets 20000 to exit before
  // it is killed.
  if (pid_ > 0 && !writer::WaitForOffice(pid_, 20000)) writer::KillOffice(pid_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string ReadProfileFile(const std::string& toolbarFile) {
  std::ifstream file(Office::Get().ProfileFolder() +
                     "/user/config/soffice.cfg/modules/swriter/toolbar/" + toolbarFile);
  std::stringstream text;
  // A missing file leaves an unopened stream, and the result is then "".
  text << file.rdbuf();
  return text.str();
}

ScratchDocument::ScratchDocument(const std::string& text) {
  Reference<css::frame::XComponentLoader> loader(Office::Get().Connection().Desktop(),
                                                 UNO_QUERY_THROW);
  document_.set(loader->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}),
                UNO_QUERY_THROW);
  if (!text.empty()) document_->getText()->setString(writer::ToWriterText(text));
}

ScratchDocument::~ScratchDocument() {
  try {
    // The flag is cleared before close(true), and any exception is swallowed so the destructor
    // never throws.
    Reference<css::util::XModifiable>(document_, UNO_QUERY_THROW)->setModified(false);
    Reference<css::util::XCloseable>(document_, UNO_QUERY_THROW)->close(true);
  } catch (const css::uno::Exception&) {
  }
}

Reference<css::frame::XModel> ScratchDocument::Model() const {
  return Reference<css::frame::XModel>(document_, UNO_QUERY_THROW);
}

std::string ScratchDocument::Text() const {
  return writer::FromWriterText(document_->getText()->getString());
}

}  // namespace writer_test
