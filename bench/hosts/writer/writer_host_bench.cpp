// The host's overhead as a user feels it, against a headless Writer:
//   ButtonToWindow   the button pressed in Writer until the address-book
//                    window shows (a later press: the start-up is done);
//   SelectToClosed   Select pressed until the window has closed with the
//                    block in the letter;
//   PlainUnoInsert   the same block typed into the letter by one plain UNO
//                    call, the floor any host stands on.
// The add-in is taken from VELORIN_ADDIN, else from the build's lib folder.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include <QApplication>
#include <benchmark/benchmark.h>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "bench/hosts/writer/host_driver.h"
#include "bench/hosts/writer/sample_database.h"
#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_application.h"

namespace {

namespace css = ::com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using writer_bench::Clock;

writer_bench::HostDriver* theDriver = nullptr;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void ButtonToWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto times = theDriver->PressAndSelect({}, false);
    if (!times) {
      state.SkipWithError("the window did not show");
      return;
    }
    state.SetIterationTime(Seconds(times->windowShown - times->pressed));
  }
}

Reference<css::text::XText> LetterText() {
  auto letter = writer::TextDocuments(theDriver->Office().Desktop()).front();
  return Reference<css::text::XTextDocument>(letter, UNO_QUERY_THROW)->getText();
}

void SelectToClosed(benchmark::State& state) {
  for (auto _ : state) {
    // An empty letter each time (untimed), so every Select must type the
    // block afresh and a window that closed without it is caught.
    LetterText()->setString("");
    auto times = theDriver->PressAndSelect({}, true);
    if (!times) {
      state.SkipWithError("the window did not show");
      return;
    }
    if (!times->selected) {
      state.SkipWithError("the address-book window has no Select button");
      return;
    }
    if (LetterText()->getString().indexOf("Dorpsstraat 12") < 0) {
      state.SkipWithError("the window closed without the block in the letter");
      return;
    }
    state.SetIterationTime(Seconds(times->windowClosed - times->selectPressed));
  }
}

void PlainUnoInsert(benchmark::State& state) {
  const auto& desktop = theDriver->Office().Desktop();
  Reference<css::frame::XModel> letter = writer::TextDocuments(desktop).front();
  rtl::OUString block = writer::ToWriterText(
      "Acme B.V.\r\nDorpsstraat 12\r\n1234 AB  AMSTERDAM\r\n\r\n1234AB12\r\n");
  for (auto _ : state) {
    auto start = Clock::now();
    Reference<css::text::XTextViewCursorSupplier> supplier(letter->getCurrentController(),
                                                           UNO_QUERY_THROW);
    auto cursor = supplier->getViewCursor();
    cursor->getText()->insertString(Reference<css::text::XTextRange>(cursor.get()), block,
                                    false);
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}

BENCHMARK(ButtonToWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectToClosed)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainUnoInsert)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  // An installation folder of its own: the add-in writes its settings and
  // database beside itself.
  char folder[] = "/tmp/velorin-writer-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  std::filesystem::path install = folder;
  const char* built = std::getenv("VELORIN_ADDIN");
  std::filesystem::path addin = built != nullptr ? built : VELORIN_BUILT_ADDIN;
  std::filesystem::copy_file(addin, install / "addinVelorin.so");
  int code = 0;
  try {
    writer_bench::MakeSampleDatabase((install / "vrDatabase").string(), 2);
    writer::HostOptions options;
    options.addinPath = (install / "addinVelorin.so").string();
    options.pipeName = "velorin_bench_" + std::to_string(getpid());
    options.headless = true;
    options.profileFolder = (install / "profile").string();
    writer_bench::HostDriver driver(options);
    theDriver = &driver;
    // The first press runs the add-in's start-up (splash, settings, tables).
    if (!driver.PressAndSelect({}, false)) throw std::runtime_error("no address-book window");
    benchmark::RunSpecifiedBenchmarks();
    for (auto& model : writer::TextDocuments(driver.Office().Desktop())) {
      Reference<css::util::XModifiable>(model, UNO_QUERY_THROW)->setModified(false);
    }
    driver.Office().Desktop()->terminate();
    theDriver = nullptr;
  } catch (const std::exception& error) {
    std::cerr << "writer_host_bench: " << error.what() << "\n";
    code = 1;
  }
  std::filesystem::remove_all(install);
  return code;
}
