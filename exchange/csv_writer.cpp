/*
 * Writes one CSV row. Cells are joined by commas, and a cell holding a delimiter, a quote, a line
 * break or a blank at either end is quoted with its quotes doubled. The row ends in CR LF.
 */
#include "exchange/csv_writer.h"

namespace exchange {

void AppendCsvRow(const std::vector<std::string>& cells, std::string& out) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    const std::string& cell = cells[i];
    // Semicolons and tabs are quoted too, so a reader that picks either as its delimiter still
    // keeps the cell whole.
    const bool quote = cell.find_first_of(",\"\r\n;\t") != std::string::npos ||
                       (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!quote) {
      out += cell;
      continue;
    }
    out += '"';
    for (char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
}

}  // namespace exchange
