// What the envelope and label dialogs work with: the language, the settings
// files (formats01.ini lies beside system01.ini), the in-memory settings
// (sender line, KIX distance), where the KIX font may lie, the message
// boxes, and the seams a test replaces (the file chooser, the printer).

#ifndef VELORIN_BROWSER_PRINT_PRINT_CONTEXT_H_
#define VELORIN_BROWSER_PRINT_PRINT_CONTEXT_H_

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "settings/settings_files.h"
#include "settings/shared_settings.h"

class QPdfWriter;
class QPrinter;
class QWidget;

namespace platform {
class DialogService;
}

namespace browser {

// The caption of the dialogs' message boxes.
inline constexpr const char* kPrintCaption = "Velorin";

struct PrintContext {
  int language = 2;
  SettingsFiles files;
  SharedSettings settings;
  // The add-in's folder: the KIX font may lie beside the library.
  std::filesystem::path programFolder;
  platform::DialogService* dialogs = nullptr;

  // Asks for the PDF file to write; empty when the user cancels. A file
  // dialog when not set.
  std::function<QString(QWidget* parent, const QString& suggested)> choosePdfFile;
  // Lets the user choose and set up the printer; false when cancelled. The
  // system's print dialog when not set.
  std::function<bool(QWidget* parent, QPrinter& printer)> setUpPrinter;

  QString Text(int number) const;
};

// The file chooser and the print dialog of the context, or the standard ones.
QString ChoosePdfFile(const PrintContext& context, QWidget* parent, const QString& suggested);
bool SetUpPrinter(const PrintContext& context, QWidget* parent, QPrinter& printer);

// Asks for the PDF file (proposed under the format's name) and makes sure
// it can be written; empty when the user cancelled or it cannot be written
// (which is then said).
QString ChooseWritablePdfFile(const PrintContext& context, QWidget* parent,
                              const std::string& formatName);
// A PDF writer for `file`, fine enough for the KIX bars.
std::unique_ptr<QPdfWriter> NewPdfWriter(const QString& file);

}  // namespace browser

#endif  // VELORIN_BROWSER_PRINT_PRINT_CONTEXT_H_
