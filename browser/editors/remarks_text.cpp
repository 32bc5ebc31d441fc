#include "browser/editors/remarks_text.h"

namespace browser {

QString RemarksForDisplay(const std::string& stored) {
  QString text = QString::fromStdString(stored);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

std::string RemarksToStore(const QString& shown) {
  QString text = shown;
  // A paragraph separator is how some toolkits hand over a pasted break.
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

}  // namespace browser
