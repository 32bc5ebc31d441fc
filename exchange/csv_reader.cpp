/*
 * Turns CSV bytes into rows of UTF-8 cells. The character set is detected and the text converted
 * first, and the delimiter is chosen from the converted text's first line. One pass then splits
 * cells and rows and counts file lines, so that each row and each problem carries the line it
 * begins on.
 */
#include "exchange/csv_reader.h"

namespace exchange {

// Counts only outside quotes and stops at the first line end. For example, 'a;b;c,d' holds 2
// semicolons and 1 comma, which gives ';'. When no delimiter is found, or on most ties, the result
// is ','.
char DetectDelimiter(std::string_view firstLine) {
  int comma = 0, semicolon = 0, tab = 0;
  bool quoted = false;
  for (char c : firstLine) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    comma += c == ',';
    semicolon += c == ';';
    tab += c == '\t';
  }
  // A tie between ';' and tab, with fewer commas, gives ';'. A tie involving the comma gives ','.
  if (semicolon > comma && semicolon >= tab) return ';';
  if (tab > comma && tab > semicolon) return '\t';
  return ',';
}

CsvTable ReadCsv(std::string_view bytes) {
  CsvTable table;
  table.charset = DetectCharset(bytes);
  const std::string text = ToUtf8(WithoutBom(bytes), table.charset);
  table.delimiter = DetectDelimiter(text);

  int line = 1;
  CsvRow row{1, {}};
  std::string cell;
  bool quoted = false;      // inside a quoted field
  bool wasQuoted = false;   // the current field began with a quote
  bool rowHasContent = false;
  auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    cell.clear();
    wasQuoted = false;
  };
  auto endRow = [&] {
    endCell();
    if (rowHasContent) table.rows.push_back(std::move(row));
    row = CsvRow{line, {}};
    rowHasContent = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        // A line break inside quotes stays in the cell but still advances the line count. A CR LF
        // pair is counted once, at its LF.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        cell += c;
      }
      continue;
    }
    // A quote opens a field only as the cell's first character. wasQuoted keeps a quote that
    // follows an empty quoted field ("") from opening another one.
    if (c == '"' && cell.empty() && !wasQuoted) {
      quoted = wasQuoted = rowHasContent = true;
    } else if (c == table.delimiter) {
      rowHasContent = true;
      endCell();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      endRow();
    } else {
      // Text after a closing quote is kept as it stands.
      cell += c;
      // Blanks alone do not make a row: a line of spaces is dropped, while a line holding only
      // delimiters is kept.
      if (c != ' ') rowHasContent = true;
    }
  }
  // An unclosed quote drops the pending row and reports the line it began on. Otherwise a last
  // line without a line end is still ended.
  if (quoted) table.problems.push_back({row.line, "a quoted field is not closed"});
  else if (rowHasContent || !cell.empty()) endRow();
  return table;
}

}  // namespace exchange
