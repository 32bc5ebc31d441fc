/*
 * Builds the about dialog and opens its link. TfrmHelp shows the product caption and version above
 * a label styled as a link, and an event filter turns clicks on that label into RzURLLabel1Click.
 * That hands the target to the UrlOpener the dialog was given, reports through the context's
 * dialogs when the opener returns false, then closes the window. OpenInWebBrowser is an opener
 * that prefers xdg-open, so a missing browser shows as a failure, and falls back to
 * QDesktopServices.
 */
#include "browser/help/about_window.h"

#include <QDesktopServices>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace browser {

namespace {

constexpr QSize kWindowSize(480, 176);
constexpr int kMoreInformation = 1110;
constexpr int kNoWebBrowser = 3005;  // "There is no web browser ...: %1"
// How long the desktop's opener may take to say that it found no browser.
constexpr int kOpenerAnswerMs = 5000;

QLabel* CentredLabel(QWidget* parent, const QString& text, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(QFont("Verdana", 10));
  return label;
}

}  // namespace

QUrl UserGuideUrl(const std::string& programFolder) {
  std::string folder = programFolder;
  // A slash is added only when missing, so "/opt/app" and "/opt/app/" both give
  // /opt/app/doc/user-guide.html; an empty folder leaves the path relative.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return QUrl::fromLocalFile(QString::fromStdString(folder + "doc/user-guide.html"));
}

TfrmHelp::TfrmHelp(const WindowContext& context, QUrl target, UrlOpener openUrl,
                   QWidget* parent)
    : QDialog(parent), context_(context), target_(std::move(target)),
      openUrl_(std::move(openUrl)) {
  setObjectName("TfrmHelp");
  setWindowTitle("Info");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  RzLabel1 = CentredLabel(
      this, QString("%1 %2").arg(kProductCaption, kProductVersion), "RzLabel1");
  RzLabel3 = CentredLabel(this, context.Text(kMoreInformation), "RzLabel3");
  RzLabel3->hide();
  RzURLLabel1 = CentredLabel(this, context.Text(kMoreInformation), "RzURLLabel1");
  QFont link = RzURLLabel1->font();
  link.setBold(true);
  link.setUnderline(true);
  RzURLLabel1->setFont(link);
  QPalette palette = RzURLLabel1->palette();
  // The link uses the palette's highlight colour for its text, together with bold and underline.
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
  RzURLLabel1->setPalette(palette);
  RzURLLabel1->setCursor(Qt::PointingHandCursor);
  RzURLLabel1->setToolTip(target_.toString());
  // QLabel has no click signal, so this dialog filters the label's mouse events.
  RzURLLabel1->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(RzLabel1);
  layout->addSpacing(16);
  layout->addWidget(RzLabel3);
  layout->addWidget(RzURLLabel1);
  layout->addStretch();
  setFixedSize(kWindowSize);
}

void TfrmHelp::RzURLLabel1Click() {
  // With no opener set the window just closes. The message appears only when an opener returns
  // false, and it names the local path for a file or the URL otherwise.
  if (openUrl_ && !openUrl_(target_)) {
    const QString path = target_.isLocalFile() ? target_.toLocalFile() : target_.toString();
    context_.Dialogs().Information(
        kProductCaption, context_.Text(kNoWebBrowser).replace("%1", path).toStdString());
  }
  accept();
}

bool OpenInWebBrowser(const QUrl& url) {
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  // xdg-open ends at once with a failure when it finds no browser; a
  // browser it starts in the foreground keeps it running, which is fine.
  auto* process = new QProcess;
  // The process has no parent, so it is deleted explicitly or scheduled for deletion on every path
  // below.
  process->start(opener, {url.toString(QUrl::FullyEncoded)});
  if (!process->waitForStarted(kOpenerAnswerMs)) {
    delete process;
    return false;
  }
  // This wait blocks the caller for up to five seconds. Finishing within it means xdg-open
  // answered, and only a normal exit with code 0 counts as opened.
  if (process->waitForFinished(kOpenerAnswerMs)) {
    const bool opened =
        process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
  }
  // Still running after the wait counts as opened; the process deletes itself when it ends.
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  return true;
}

bool TfrmHelp::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the link opens it, and the event is consumed so the label does
  // not handle it as well.
  if (watched == RzURLLabel1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    RzURLLabel1Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ShowAbout(const WindowContext& context, const UrlOpener& openUrl) {
  // The window is a local object and is destroyed when ShowAbout returns.
  TfrmHelp window(context, UserGuideUrl(context.addin.ProgramFolder()), openUrl);
  context.Run(window);
}

}  // namespace browser
