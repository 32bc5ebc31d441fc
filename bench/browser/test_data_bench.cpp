// Fills an empty database through the test-data window (progress line,
// window messages after every record) and through the generator alone, 10
// books of 1,000 organizations with 3 contacts each and 1,000 private
// persons: 50,010 records. Reported as records per second; the window's
// share is the difference between the two.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "browser/common/standalone_addin.h"
#include "browser/common/window_context.h"
#include "browser/testdata/test_data_window.h"
#include "platform/scripted_dialog_service.h"
#include "settings/default_settings.h"

namespace {

// Books, organizations per book, contacts per organization and private persons per book, as the
// spin boxes receive them.
constexpr browser::TestDataRequest kRequest{10, 1000, 3, 1000};
// One record per book, organization, contact and private person: 10 + 10,000 + 30,000 + 10,000 =
// 50,010.
constexpr int kRecords = 10 + 10 * 1000 + 10 * 1000 * 3 + 10 * 1000;

void EnsureApplication() {
  // Static: the application keeps using argc and argv while it lives.
  static int argc = 1;
  static char name[] = "browser_test_data_bench";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(argc, argv);  // lives until the process ends
  }
}

// A fresh installation and database in a temporary folder.
struct Installation {
  // Without a data module nothing can be measured, so any error text aborts the run.
  Installation() {
    const std::filesystem::path root = folder.path().toStdString();
    state.language = 1;
    state.files = SettingsFiles{root};
    WriteDefaultSettings(*state.files, 1, root);
    state.dialogs = &dialogs;
    const std::string error = data::CreateDataModule(
        state.dataModule, state.engine, dialogs, (root / "db").string(), 1);
    if (!error.empty()) std::abort();
  }
  // Releases the data module before the rest of the state and before the temporary folder goes.
  ~Installation() { state.dataModule.reset(); }
  QTemporaryDir folder;
  // Declared before state, so it outlives the state that points at it.
  platform::ScriptedDialogService dialogs;
  browser::StandaloneAddin state;
};

void BM_TestDataWindow(benchmark::State& bench) {
  EnsureApplication();
  for (auto _ : bench) {
    bench.PauseTiming();
    Installation installation;
    const browser::WindowContext context{installation.state, {}};
    browser::TestDataCounters counters;
    browser::TfrmExtraDBFunc window(context, counters);
    window.RzSpinEdit1->setValue(kRequest.books);
    window.RzSpinEdit2->setValue(kRequest.organizationsPerBook);
    window.RzSpinEdit3->setValue(kRequest.contactsPerOrganization);
    window.RzSpinEdit4->setValue(kRequest.privatePersonsPerBook);
    // Shown with its pending events handled while paused, so only the click is timed.
    window.show();
    QApplication::processEvents();
    bench.ResumeTiming();
    window.RzButton2->click();
  }
  // Scaled by iterations over elapsed time: with one iteration, 50,010 records divided by one
  // fill's seconds.
  bench.counters["records/s"] =
      benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}
// Each repetition is a single fill of a fresh database, timed on the wall clock.
BENCHMARK(BM_TestDataWindow)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->UseRealTime();

void BM_TestDataGeneratorAlone(benchmark::State& bench) {
  EnsureApplication();
  for (auto _ : bench) {
    bench.PauseTiming();
    Installation installation;
    browser::TestDataCounters counters;
    browser::TestDataGenerator generator(*installation.state.dataModule,
                                         installation.state.engine, counters);
    bench.ResumeTiming();
    // Abort rather than report a rate for a fill that failed.
    if (!generator.Generate(kRequest)) std::abort();
  }
  bench.counters["records/s"] =
      benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TestDataGeneratorAlone)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->UseRealTime();

}  // namespace
