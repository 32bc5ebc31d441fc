// Reads CSV files as RFC 4180 writes them: fields in double quotes may hold
// the delimiter, doubled quotes and line breaks. The delimiter (',', ';' or
// tab) is the one the header line holds most often outside quotes; the
// character set is UTF-8 (with or without a byte order mark) when the bytes
// are UTF-8, else Windows-1252. Rows end at CR LF, LF or CR.

#ifndef VELORIN_EXCHANGE_CSV_READER_H_
#define VELORIN_EXCHANGE_CSV_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_encoding.h"

namespace exchange {

struct CsvRow {
  int line = 0;  // the file line the row begins on (1 for the first)
  std::vector<std::string> cells;  // UTF-8
};

struct CsvProblem {
  int line = 0;
  std::string reason;
};

struct CsvTable {
  char delimiter = ',';
  Charset charset = Charset::Utf8;
  std::vector<CsvRow> rows;  // the header first; empty lines left out
  std::vector<CsvProblem> problems;
};

CsvTable ReadCsv(std::string_view bytes);

// The delimiter of a header line: ',' ';' or '\t'.
char DetectDelimiter(std::string_view firstLine);

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_CSV_READER_H_
