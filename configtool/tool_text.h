// Texts of the configuration tool as the windows show them.

#ifndef VELORIN_CONFIGTOOL_TOOL_TEXT_H_
#define VELORIN_CONFIGTOOL_TOOL_TEXT_H_

#include <QString>

namespace configtool {

// The product name: caption of every window and message box of the tool.
inline constexpr char kProductName[] = "Velorin";

// Text `number` of the tool's table in `language` (1 Dutch, 2 English).
QString ToolText(int number, int language);

// Upper-cases the ASCII letters only, as every comparison of codes and names
// in the tool does.
QString AsciiUpper(const QString& text);

// Country codes name sections, which match without regard to (ASCII) case.
inline bool SameCode(const QString& a, const QString& b) {
  return AsciiUpper(a) == AsciiUpper(b);
}

}  // namespace configtool

#endif  // VELORIN_CONFIGTOOL_TOOL_TEXT_H_
