// velorin-writer-render: pictures of Velorin in Writer, for a person to look
// at: Writer with the Velorin toolbar, the address-book window over it, and
// the letter after Select. Run under an X server (scripts/render-writer uses
// a virtual one):
//   velorin-writer-render OUTDIR --addin LIBRARY [--dutch]

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <com/sun/star/util/XModifiable.hpp>

#include "bench/hosts/writer/host_driver.h"
#include "bench/hosts/writer/sample_database.h"
#include "hosts/writer/uno/writer_application.h"

namespace {

void Picture(const std::string& folder, const char* name) {
  std::string file = folder + "/" + name;
  // Captures the root window with the external import command. A failure is reported on stderr and
  // rendering continues.
  if (QProcess::execute("import", {"-window", "root", QString::fromStdString(file)}) != 0) {
    std::cerr << "velorin-writer-render: no picture " << file << "\n";
  } else {
    std::cout << file << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The argument order is fixed: OUTDIR, then --addin, then the library, and --dutch only as the
  // fourth argument.
  if (argc < 4 || std::string(argv[2]) != "--addin") {
    std::cerr << "usage: velorin-writer-render OUTDIR --addin LIBRARY [--dutch]\n";
    return 2;
  }
  std::string out = argv[1];
  writer::HostOptions options;
  options.addinPath = argv[3];
  options.dutch = argc > 4 && std::string(argv[4]) == "--dutch";
  // The process id keeps this pipe name apart from other runs.
  options.pipeName = "velorin_render_" + std::to_string(getpid());
  options.profileFolder = std::filesystem::absolute(out + "/profile").string();
  std::filesystem::create_directories(out);

  QApplication application(argc, argv);
  // Keeps Qt running when the address-book window, the last Qt window, closes.
  QApplication::setQuitOnLastWindowClosed(false);
  try {
    std::filesystem::path folder = std::filesystem::absolute(options.addinPath).parent_path();
    // The database goes into vrDatabase beside the add-in library, with language 1 under --dutch
    // and 2 otherwise.
    writer_bench::MakeSampleDatabase((folder / "vrDatabase").string(), options.dutch ? 1 : 2);
    writer_bench::HostDriver driver(options);
    writer_bench::Settle(std::chrono::seconds(10));  // Writer opens and paints
    std::string suffix = options.dutch ? "-nl.png" : "-en.png";
    Picture(out, ("1-writer-toolbar" + suffix).c_str());
    // The second picture is taken inside the hook, after two seconds of settling, while the window
    // is still shown.
    auto times = driver.PressAndSelect([&] {
      writer_bench::Settle(std::chrono::milliseconds(2000));
      Picture(out, ("2-address-book" + suffix).c_str());
    });
    if (!times) std::cerr << "velorin-writer-render: the address-book window did not show\n";
    writer_bench::Settle(std::chrono::seconds(2));
    Picture(out, ("3-letter" + suffix).c_str());
    // Each text document is marked unmodified before terminate, so no unsaved letter stands in its
    // way.
    for (auto& model : writer::TextDocuments(driver.Office().Desktop())) {
      com::sun::star::uno::Reference<com::sun::star::util::XModifiable>(
          model, com::sun::star::uno::UNO_QUERY_THROW)->setModified(false);
    }
    driver.Office().Desktop()->terminate();
  } catch (const std::exception& error) {
    std::cerr << "velorin-writer-render: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
