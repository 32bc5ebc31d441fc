/*
 * Writes label runs or one envelope as a PDF file. Painting goes through the same PrintLabels and
 * PrintEnvelope used for printers, onto a 1200 dpi QPdfWriter over a hidden partial file in the
 * target's folder. Only a paint step with no error and a clean file is renamed over the target.
 * Any failure removes the partial file, so a failed write leaves any earlier file at the target
 * unchanged. EnsureGuiApplication supplies the QGuiApplication that fonts need when the caller has
 * none.
 */
#include "print/pdf_file.h"

#include <stdlib.h>

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QString>

#include <filesystem>
#include <functional>
#include <system_error>

#include "print/envelope_page.h"
#include "print/label_sheet.h"

namespace print {

namespace {

namespace fs = std::filesystem;

// Runs `paint` on a writer (1200 dpi) over a temporary file beside `path`,
// which replaces `path` when `paint` returns empty text.
std::string WritePdf(const std::string& path,
                     const std::function<std::string(QPdfWriter& writer)>& paint) {
  EnsureGuiApplication();
  const fs::path target(path);
  std::error_code ec;
  // An existing folder at the target path would otherwise surface later as a rename failure.
  if (fs::is_directory(target, ec)) return path + " is a folder";
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "no folder " + folder.string();
  // The partial file sits in the target's own folder, so the rename below stays within one file
  // system and replaces the target in one step.
  const fs::path partial = folder / ("." + target.filename().string() + ".partial");
  QFile file(QString::fromStdString(partial.string()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return "cannot write " + partial.string() + ": " + file.errorString().toStdString();
  }
  std::string error;
  {
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setCreator("Velorin");
    error = paint(writer);
  }
  if (error.empty() && file.error() != QFileDevice::NoError) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
  }
  file.close();
  if (error.empty()) {
    fs::rename(partial, target, ec);
    if (ec) error = "cannot write " + path + ": " + ec.message();
  }
  // Every failure path, including a failed rename, removes the partial file.
  if (!error.empty()) fs::remove(partial, ec);
  return error;
}

}  // namespace

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  // An offscreen platform lets this run without a display. A platform the caller already set is
  // kept.
  if (::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The argument count and vector are static because QGuiApplication keeps references to them for
  // its whole lifetime.
  static int argc = 1;
  static char name[] = "velorin";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends, as Qt's font database must.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

std::string WriteLabelsPdf(const std::string& path, const SheetFormat& sheet,
                           const LabelRun& run, const BlockSource& source,
                           const PrintStyle& style, LabelReport* report) {
  return WritePdf(path, [&](QPdfWriter& writer) -> std::string {
    *report = PrintLabels(writer, sheet, run, source, style);
    // A run that produced no pages counts as an error, so no empty PDF replaces the target.
    return report->pages == 0 ? "no addresses" : "";
  });
}

std::string WriteEnvelopePdf(const std::string& path, const EnvelopeFormat& envelope,
                             const PrintBlock& block, const std::string& senderLine,
                             const PrintStyle& style, EnvelopeResult* result) {
  return WritePdf(path, [&](QPdfWriter& writer) -> std::string {
    *result = PrintEnvelope(writer, envelope, block, senderLine, style);
    if (result->address.outcome == FitOutcome::DidNotFit) {
      // A block that did not fit was not drawn, so the file is discarded rather than saved with an
      // envelope that lacks its address.
      return "the address does not fit the address area of envelope " + envelope.name;
    }
    return {};
  });
}

}  // namespace print
