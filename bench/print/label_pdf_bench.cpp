// Labels for a generated book, composed as Select composes them (with the
// KIX line) and printed to a PDF on A4 sheets of 3 x 8: the time per label
// and pages per second, and the peak memory of each run, which stays flat
// because pages are drawn and let go one at a time.
//
//   label_pdf_bench --benchmark_filter=PrintLabels

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QPdfWriter>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "output/address_record.h"
#include "print/kix_font.h"
#include "print/label_sheet.h"
#include "settings/default_settings.h"
#include "settings/language.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"

namespace {

namespace fs = std::filesystem;

// Makes one QGuiApplication for the whole process and reuses it for every run; the offscreen
// platform lets it run without a display, and setenv with 0 keeps a platform already set in the
// environment.
void EnsureApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Static because QGuiApplication keeps a reference to argc and to the argv array for as long as
  // it lives.
  static int argc = 1;
  static char name[] = "label_pdf_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
  // The KIX font is registered only once the application exists, since Qt's font database needs
  // one.
  print::EnsureKixFont({VELORIN_KIX_FONT});
}

// The kernel's peak resident size of this process, reset before each run.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // VmHWM is reported in kB: substr(6) drops the label, stod skips the spaces and stops at the
    // unit, so "VmHWM:   204800 kB" gives 200.
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  // No VmHWM line, as on a system without /proc, reads as 0.
  return 0;
}

// Each list holds eight entries, matching the % 8 in FillAddress.
const char* const kNames[] = {"Bakkerij", "Drukkerij", "Advocatenkantoor", "Garage",
                              "Stichting", "Installatiebedrijf", "Bloemisterij", "Tandartspraktijk"};
const char* const kPlaces[] = {"Amsterdam", "Rotterdam", "Utrecht", "Groningen", "Maastricht",
                               "Zwolle", "Eindhoven", "Den Haag"};
const char* const kStreets[] = {"Hoofdstraat", "Kerkstraat", "Stationsweg", "Dorpsstraat",
                                "Molenweg", "Schoolstraat", "Industrieweg", "Markt"};

// Address number i of the generated book: an organization with a contact.
void FillAddress(int i, output::FieldMapRecord& organization, output::FieldMapRecord& contact) {
  // Worked for i = 27: name "Garage Groningen 27", no second name, Kerkstraat 28 without addition,
  // postcode "1027 BB" in Groningen, greeting "1De heer"; every fifth address has a second name
  // and every seventh an addition.
  organization.Set("o_id", "{" + std::to_string(i) + "}");
  organization.Set("o_name_1", std::string(kNames[i % 8]) + " " + kPlaces[(i / 8) % 8] + " " +
                                   std::to_string(i));
  organization.Set("o_name_2", i % 5 == 0 ? "Vestiging Noord" : "");
  organization.Set("o_pa_s", kStreets[(i / 3) % 8]);
  organization.Set("o_pa_n", std::to_string(1 + i % 250));
  organization.Set("o_pa_a", i % 7 == 0 ? "A" : "");
  organization.Set("o_pa_pc", std::to_string(1000 + i % 9000) + " " +
                                  static_cast<char>('A' + i % 26) + static_cast<char>('A' + i / 26 % 26));
  organization.Set("o_pa_pl", kPlaces[i % 8]);
  organization.Set("o_c", "NL");
  contact.Set("c_id", "{c" + std::to_string(i) + "}");
  contact.Set("c_greet", i % 2 ? "1De heer" : "2Mevrouw");
  contact.Set("c_init", "J.");
  contact.Set("c_ln", "Jansen");
}

// One timed run per argument: the settings are written fresh into a temporary folder and loaded
// once, outside the timed part.
void BM_PrintLabels(benchmark::State& state) {
  EnsureApplication();
  const int addresses = static_cast<int>(state.range(0));
  // The process id in the name keeps simultaneous runs out of each other's folders.
  const fs::path folder = fs::temp_directory_path() / ("velorin-label-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const SettingsFiles files{folder};
  WriteDefaultSettings(files, kDutch, folder);
  SharedSettings settings = LoadSharedSettings(files);
  const output::ComposerContext composer{settings, files, kDutch};
  const SheetFormat& sheet = BuiltInSheets()[1];  // a4-3x8
  const std::string pdf = (folder / "labels.pdf").string();

  print::LabelReport report;
  double seconds = 0;
  for (auto _ : state) {
    ResetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    {
      // The writer lives in its own block so the PDF is finished inside the timed span and before
      // its size is read.
      QPdfWriter writer(QString::fromStdString(pdf));
      writer.setResolution(1200);
      output::FieldMapRecord organization, contact;
      output::CurrentRecords records{&organization, &contact, nullptr};
      // The callback hands out one address per call and returns false after `addresses` of them;
      // the same two records are refilled each time, so only the current address is held.
      int next = 0;
      report = print::PrintLabels(
          writer, sheet, {},
          [&](print::PrintBlock& block) {
            if (next == addresses) return false;
            FillAddress(next++, organization, contact);
            block = print::ComposePrintBlock(records, output::AddressPage::Organizations,
                                             {output::kPhysicalAddress}, composer, true);
            return true;
          },
          print::StyleFor(settings));
    }  // the file is complete once the writer is gone
    // With Iterations(1) the loop body runs once, so seconds and report hold that single run.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["labels"] = report.labels;
  state.counters["pages"] = report.pages;
  // std::max guards both divisions against zero; e.g. 1000 labels in 2.5 s give 2.5 ms per label.
  state.counters["ms_per_label"] = seconds * 1000 / std::max(1, report.labels);
  state.counters["pages_per_s"] = report.pages / std::max(seconds, 1e-9);
  state.counters["peak_rss_MB"] = PeakMegabytes();
  // Read before remove_all, which deletes the PDF with the folder.
  state.counters["pdf_MB"] = static_cast<double>(fs::file_size(pdf)) / (1024 * 1024);
  fs::remove_all(folder);
}
BENCHMARK(BM_PrintLabels)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
