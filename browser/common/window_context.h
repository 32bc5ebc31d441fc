// What the add-in's smaller windows and editors work with: the add-in's
// services (language, settings files, in-memory settings, data module,
// message boxes) and how a modal window is run.
//
// The runner is QDialog::exec in the add-in; tests replace it with one that
// drives the window as a user would and then ends it.

#ifndef VELORIN_BROWSER_COMMON_WINDOW_CONTEXT_H_
#define VELORIN_BROWSER_COMMON_WINDOW_CONTEXT_H_

#include <QDialog>
#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "browser/common/addin_services.h"
#include "data/data_module.h"
#include "platform/dialog_service.h"
#include "texts/text_tables.h"

namespace browser {

// Shows a dialog modally and returns its result.
using ModalRunner = std::function<int(QDialog&)>;

// The caption of the windows and of their message boxes.
inline constexpr const char* kProductCaption = "Velorin";

struct WindowContext {
  AddinServices& addin;
  ModalRunner runModal;

  int Language() const { return addin.Language(); }
  // The settings files beside the library (none before start-up: then every
  // read gives its default).
  SettingsFiles Files() const { return addin.Files().value_or(SettingsFiles{}); }
  platform::DialogService& Dialogs() const { return addin.Dialogs(); }
  data::TfrmDM& Data() const { return *addin.DataModule(); }

  QString Text(int number) const {
    return QString::fromStdString(AddinTextByNumber(number, addin.Language()));
  }
  int Run(QDialog& dialog) const {
    return runModal ? runModal(dialog) : dialog.exec();
  }
  // Shows an error that ended an operation: the engine's errors under the
  // engine's caption (and its error state cleared), others under ours.
  void ReportError(const std::exception& error) const;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_COMMON_WINDOW_CONTEXT_H_
