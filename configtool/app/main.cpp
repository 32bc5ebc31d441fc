// Kelvaro: edits the settings shared by all users of the installation in
// whose folder it lies.

#include <QApplication>
#include <exception>
#include <filesystem>
#include <memory>

#include "configtool/main_form.h"
#include "configtool/tool_text.h"
#include "platform/module_path.h"
#include "platform/qt/pending_messages.h"
#include "platform/qt/qt_dialog_service.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::InstallQtPendingMessagesHook();
  platform::QtDialogService dialogs;

  std::filesystem::path program = platform::ExecutableFileName();
  if (program.empty()) {
    program = QCoreApplication::applicationFilePath().toStdString();
  }

  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(dialogs, program);
  } catch (const std::exception& error) {
    // The settings files cannot be written (a read-only folder, say): the
    // program cannot do its work.
    dialogs.Error(configtool::kProductName, error.what());
    return 1;
  }
  dialogs.SetParent(form.get());
  form->show();
  return app.exec();
}
