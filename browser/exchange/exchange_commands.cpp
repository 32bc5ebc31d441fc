/*
 * Runs the import and export commands of the address browser. Import asks for a file, reads it
 * whole, and parses it as the format its extension names, or as CSV for an unknown extension. CSV
 * columns that were not recognized go through the mapping dialog, whose result can be saved; the
 * file is then parsed again with that mapping before RunImport and the report window. Export asks
 * for a target and settles the format from the extension or else the chosen filter. It reads the
 * book's entries with a cancellable progress and writes the file only when reading completed.
 */
#include "browser/exchange/exchange_commands.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <fstream>
#include <iterator>

#include "browser/exchange/column_mapping_dialog.h"
#include "browser/exchange/import_report_window.h"
#include "exchange/exchange_file.h"
#include "exchange/export_run.h"
#include "exchange/import_run.h"
#include "settings/country_layout.h"
#include "texts/text_tables.h"

namespace browser {
namespace {

QString Text(int number, int language) {
  return QString::fromStdString(AddinTextByNumber(number, language));
}

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  // Reaching the end sets eof and fail, which are normal here; only bad marks a read error.
  return !in.bad();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  // False when the file could not be opened or a write or the flush failed.
  return static_cast<bool>(out);
}

// A progress dialog that shows after a moment, for long runs only.
class Progress {
 public:
  Progress(QWidget* parent, int label, int language)
      : dialog_(Text(label, language), Text(3108, language), 0, 1, parent) {
    dialog_.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the run looks set to take over 500 ms.
    dialog_.setMinimumDuration(500);
  }
  // False once the user cancelled.
  bool Step(int done, int total) {
    dialog_.setMaximum(total);
    dialog_.setValue(done);
    // Lets the dialog paint and its Cancel button respond during the synchronous run.
    QApplication::processEvents();
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

}  // namespace

bool ImportAddresses(QWidget* parent, const ExchangeContext& context) {
  const int language = context.language;
  const QString filters = Text(3104, language) + ";;" + Text(3105, language);
  const QString chosen = QFileDialog::getOpenFileName(parent, Text(3102, language), QString(), filters);
  if (chosen.isEmpty()) return false;
  const std::string path = chosen.toStdString();
  exchange::FileFormat format = exchange::FileFormat::VCard;
  // An unrecognized extension falls back to CSV.
  if (!exchange::FormatFromExtension(path, &format)) format = exchange::FileFormat::Csv;
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    QMessageBox::warning(parent, "Velorin", Text(3130, language) + chosen);
    return false;
  }
  exchange::MappingContext mapping;
  if (!context.defaultCountry.empty()) mapping.defaultCountry = context.defaultCountry;
  // First parse with no column mapping; only CSV can report unknown columns.
  exchange::ParsedFile parsed = exchange::ParseExchangeFile(bytes, format, {}, mapping);
  if (format == exchange::FileFormat::Csv && !parsed.columns.unknown.empty()) {
    TfrmColumnMapping dialog(parsed.columns.unknown, language, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const std::map<std::string, std::string> columns = dialog.Mapping();
    if (dialog.SaveRequested()) {
      const QString target = QFileDialog::getSaveFileName(
          parent, Text(3128, language), QFileInfo(chosen).path(), Text(3129, language));
      if (!target.isEmpty() &&
          !WriteFile(target.toStdString(), exchange::WriteMappingFile(columns))) {
        QMessageBox::warning(parent, "Velorin", Text(3131, language) + target);
      }
    }
    // Parsed again from the same bytes, now with the user's mapping.
    parsed = exchange::ParseExchangeFile(bytes, format, columns, mapping);
  }
  if (parsed.report.records == 0) {
    QMessageBox::information(parent, "Velorin", Text(3135, language));
    return false;
  }

  exchange::ImportOptions options;
  options.bookName = context.bookName.empty()
                         ? QFileInfo(chosen).completeBaseName().left(20).toStdString()
                         : context.bookName;
  if (context.files) {
    // Copied into the lambda, so the check does not depend on context.
    const SettingsFiles files = *context.files;
    options.hasLayout = [files](const std::string& code) { return CountryExists(files, code); };
  }
  Progress progress(parent, 3106, language);
  // Captured by reference, which holds because RunImport finishes before progress goes out of
  // scope.
  options.progress = [&progress](int done, int total) { return progress.Step(done, total); };
  const std::string error =
      exchange::RunImport(context.dm, std::move(parsed.entries), options, parsed.report);
  if (!error.empty()) {
    QMessageBox::warning(parent, "Velorin", QString::fromStdString(error));
    return false;
  }
  TfrmImportReport report(parsed.report, language, parent);
  report.exec();
  return true;
}

void ExportAddresses(QWidget* parent, const ExchangeContext& context) {
  const int language = context.language;
  const QString vcard = Text(3104, language), csv = Text(3105, language);
  QString filter = vcard;
  QString chosen = QFileDialog::getSaveFileName(parent, Text(3103, language),
                                                QString::fromStdString(context.bookName),
                                                vcard + ";;" + csv, &filter);
  if (chosen.isEmpty()) return;
  exchange::FileFormat format = filter == csv ? exchange::FileFormat::Csv : exchange::FileFormat::VCard;
  // A recognized extension decides the format over the filter; otherwise the filter's extension is
  // appended, e.g. "book" with the CSV filter becomes "book.csv".
  if (!exchange::FormatFromExtension(chosen.toStdString(), &format)) {
    chosen += format == exchange::FileFormat::Csv ? ".csv" : ".vcf";
  }
  const std::string bookId = exchange::FindBook(context.dm, context.bookName);
  // An unknown book ends the export without a message.
  if (bookId.empty()) return;
  Progress progress(parent, 3107, language);
  bool cancelled = false;
  const auto entries = exchange::ReadBookEntries(context.dm, bookId, [&](int done) {
    // The total is never known, so the bar stays one step short of its maximum.
    cancelled = !progress.Step(done, done + 1);
    return !cancelled;
  });
  if (cancelled) return;  // no half file
  if (!WriteFile(chosen.toStdString(), exchange::WriteExchangeFile(entries, format))) {
    QMessageBox::warning(parent, "Velorin", Text(3131, language) + chosen);
    return;
  }
  QMessageBox::information(parent, "Velorin",
                           Text(3132, language) + QString::number(entries.size()));
}

}  // namespace browser
