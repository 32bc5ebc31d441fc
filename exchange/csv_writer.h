// Writes CSV as RFC 4180 describes it: comma-separated, CR LF row ends, a
// field in double quotes (with its quotes doubled) when it holds a comma, a
// quote, a line break or a blank at either end. UTF-8 with a byte order mark,
// so that spreadsheets see the accents.

#ifndef VELORIN_EXCHANGE_CSV_WRITER_H_
#define VELORIN_EXCHANGE_CSV_WRITER_H_

#include <string>
#include <vector>

namespace exchange {

void AppendCsvRow(const std::vector<std::string>& cells, std::string& out);

inline constexpr const char* kCsvBom = "\xEF\xBB\xBF";

}  // namespace exchange

#endif  // VELORIN_EXCHANGE_CSV_WRITER_H_
