// velorin-writer-press: presses a toolbar button's command in the Writer
// listening on a pipe, as a click would (for scripts that render or time
// the host without a person at the screen).
//   velorin-writer-press [--pipe NAME] [COMMAND]   (default vnd.velorin:Velorin)

#include <iostream>
#include <string>

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include "hosts/writer/uno/office_connection.h"
#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_application.h"

namespace css = ::com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

int main(int argc, char** argv) {
  std::string pipe = "velorin";
  std::string command = "vnd.velorin:Velorin";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // --pipe with no value after it falls through to the next branch and is rejected as an unknown
    // option. Any argument not starting with -- becomes the command, and the last such argument
    // wins.
    if (arg == "--pipe" && i + 1 < argc) {
      pipe = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      std::cerr << "usage: velorin-writer-press [--pipe NAME] [COMMAND]\n";
      return 2;
    } else {
      command = arg;
    }
  }
  try {
    auto connection = writer::OfficeConnection::TryConnect(pipe);
    if (!connection) {
      std::cerr << "velorin-writer-press: no Writer on the pipe " << pipe << "\n";
      return 1;
    }
    // Uses the desktop's current frame. When there is none, for example when no Writer window has
    // focus, it uses the frame of the first document that TextDocuments returns.
    Reference<css::frame::XFrame> frame = connection->Desktop()->getCurrentFrame();
    if (!frame.is()) {
      auto documents = writer::TextDocuments(connection->Desktop());
      if (documents.empty()) {
        std::cerr << "velorin-writer-press: no document is open\n";
        return 1;
      }
      frame = documents.front()->getCurrentController()->getFrame();
    }
    // Dispatches the command URL to that frame as a button click would, with an empty target, no
    // search flags and no arguments. The call's returned value is discarded.
    css::frame::DispatchHelper::create(connection->Context())
        ->executeDispatch(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY),
                          writer::ToOUString(command), "", 0, {});
    connection->Close();
  } catch (const css::uno::Exception& error) {
    // A UNO failure anywhere from connecting to dispatching ends with its message and exit code 1.
    std::cerr << "velorin-writer-press: " << writer::ToUtf8(error.Message) << "\n";
    return 1;
  }
  return 0;
}
