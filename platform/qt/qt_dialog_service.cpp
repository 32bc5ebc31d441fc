/*
 * Shows the dialog service's boxes as modal Qt message boxes and picks folders with Qt's folder
 * dialog. Every box goes through ShowBox, which turns carriage-return breaks into line feeds,
 * shows the text as plain text and maps the pressed button back to the service's answer. All boxes
 * but Message sit over Parent().
 */
#include "platform/qt/qt_dialog_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {

// Esc or closing the box yields the escape button, so a dismissed question reads as No or Cancel;
// plain-text format keeps markup-like text from being shown as rich text.
QMessageBox::StandardButton ShowBox(QWidget* parent, QMessageBox::Icon icon,
                                    const std::string& caption,
                                    const std::string& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton escape) {
  QMessageBox box(icon, QString::fromStdString(caption), MessageBoxText(text),
                  buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setEscapeButton(escape);
  const int result = box.exec();
  return static_cast<QMessageBox::StandardButton>(result);
}

}  // namespace

// CR LF goes first: in the other order "a\r\nb" would become "a\n\nb", an extra empty line,
// instead of "a\nb".
QString MessageBoxText(const std::string& text) {
  QString result = QString::fromStdString(text);
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

// parent_ is a QPointer, so a widget destroyed since it was set reads as null here and the box
// falls back to the active window, which may itself be null.
QWidget* QtDialogService::Parent() const {
  if (parent_) return parent_;
  return QApplication::activeWindow();
}

void QtDialogService::Message(const std::string& caption,
                              const std::string& text) {
  // No parent here, so this box is not tied to any window.
  ShowBox(nullptr, QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
          QMessageBox::Ok);
}

void QtDialogService::Information(const std::string& caption,
                                  const std::string& text) {
  ShowBox(Parent(), QMessageBox::Information, caption, text, QMessageBox::Ok,
          QMessageBox::Ok);
}

void QtDialogService::Warning(const std::string& caption,
                              const std::string& text) {
  ShowBox(Parent(), QMessageBox::Warning, caption, text, QMessageBox::Ok,
          QMessageBox::Ok);
}

void QtDialogService::Error(const std::string& caption,
                            const std::string& text) {
  ShowBox(Parent(), QMessageBox::Critical, caption, text, QMessageBox::Ok,
          QMessageBox::Ok);
}

bool QtDialogService::QuestionYesNo(const std::string& caption,
                                    const std::string& text) {
  return ShowBox(Parent(), QMessageBox::Question, caption, text,
                 QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) == QMessageBox::Yes;
}

DialogResult QtDialogService::QuestionYesNoCancel(const std::string& caption,
                                                  const std::string& text) {
  switch (ShowBox(Parent(), QMessageBox::Question, caption, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return DialogResult::Yes;
    case QMessageBox::No:
      return DialogResult::No;
    default:
      return DialogResult::Cancel;
  }
}

std::optional<std::string> QtDialogService::ChooseFolder(
    const std::string& title, const std::string& startFolder) {
  const QString folder = QFileDialog::getExistingDirectory(
      Parent(), QString::fromStdString(title),
      QString::fromStdString(startFolder), QFileDialog::ShowDirsOnly);
  // Cancelling gives an empty string, so an empty folder name cannot be told apart from a cancel.
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

}  // namespace platform
