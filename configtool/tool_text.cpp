/*
 * Fetches the tool's texts by number as QStrings and upper-cases ASCII letters only.
 */
#include "configtool/tool_text.h"

#include "texts/text_tables.h"

namespace configtool {

QString ToolText(int number, int language) {
  return QString::fromStdString(ConfigToolTextByNumber(number, language));
}

QString AsciiUpper(const QString& text) {
  QString result = text;
  for (QChar& c : result) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
      // Moves 'a' to 'z' down to the capitals; a letter such as 'é' stays as it is.
      c = QChar(c.unicode() - 'a' + 'A');
    }
  }
  return result;
}

}  // namespace configtool
