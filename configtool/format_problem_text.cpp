/*
 * Words a FormatProblem for the user. The fault picks a text, whose %1, %2 and %3 become the
 * field's caption, the value and the limit. The result is prefixed with the kind's heading and the
 * quoted format name. Field captions come from a key table that reuses the dialog's label texts,
 * falling back to the raw key.
 */
#include "configtool/format_problem_text.h"

#include <string_view>

#include "configtool/tool_text.h"

namespace configtool {

namespace {

struct KeyText {
  std::string_view key;
  int number;
};

// The numbers match the label texts that the format dialog passes to AddSize and AddCount, so a
// message names a field as the dialog labels it.
constexpr KeyText kFieldTexts[] = {
    {"PageWidth", 1650},    {"PageHeight", 1651},      {"TopMargin", 1652},
    {"LeftMargin", 1653},   {"LabelWidth", 1654},      {"LabelHeight", 1655},
    {"HorizontalPitch", 1656}, {"VerticalPitch", 1657}, {"Columns", 1658},
    {"Rows", 1659},         {"Width", 1660},           {"Height", 1661},
    {"AddressLeft", 1662},  {"AddressTop", 1663},      {"AddressWidth", 1664},
    {"AddressHeight", 1665}, {"Window", 1666},
};

QString Millimetres(double value) {
  return QString::fromStdString(MillimetreText(value));
}

}  // namespace

QString FormatFieldText(const std::string& key, int language) {
  for (const KeyText& field : kFieldTexts) {
    // Linear search; an unknown key such as "Foo" is returned unchanged.
    if (field.key == key) return ToolText(field.number, language);
  }
  return QString::fromStdString(key);
}

QString FormatProblemText(const FormatProblem& problem, int language) {
  const bool sheet = problem.kind == FormatKind::Sheet;
  int number = 0;
  switch (problem.fault) {
    case FormatFault::BadName: number = 1630; break;
    case FormatFault::MissingKey: number = 1631; break;
    case FormatFault::NotANumber: number = 1632; break;
    case FormatFault::NotPositive: number = 1633; break;
    case FormatFault::Negative: number = 1634; break;
    case FormatFault::TooMany: number = 1635; break;
    case FormatFault::LabelsOverlap: number = 1636; break;
    // Only the width and height faults have separate texts for sheets and envelopes.
    case FormatFault::BeyondWidth: number = sheet ? 1637 : 1639; break;
    case FormatFault::BeyondHeight: number = sheet ? 1638 : 1640; break;
    case FormatFault::LeftEdgeTooNear: number = 1641; break;
  }
  // Sizes in millimetres; only the limit on rows and columns is a count.
  const bool count = problem.fault == FormatFault::TooMany;
  // For TooMany a limit of 99 reads "99"; every other fault writes value and limit through
  // MillimetreText.
  auto size = [count](double value) {
    return count ? QString::number(value) : Millimetres(value);
  };
  const QString reason = ToolText(number, language)
                             .replace("%1", FormatFieldText(problem.key, language))
                             .replace("%2", size(problem.value))
                             .replace("%3", size(problem.limit));
  return ToolText(sheet ? 1609 : 1610, language) + " \"" +
         QString::fromStdString(problem.name) + "\": " + reason;
}

}  // namespace configtool
