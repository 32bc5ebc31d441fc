// The --kix-svg file of velorin-db address: the KIX code as an SVG barcode.

#ifndef VELORIN_TOOLS_VELORIN_DB_KIX_SVG_FILE_H_
#define VELORIN_TOOLS_VELORIN_DB_KIX_SVG_FILE_H_

#include <string>

namespace velorin_db {

// Writes the barcode of `kix` to `file`, replacing the file whole or not at
// all. When it cannot, throws data::DataError saying what is wrong, and the
// file is untouched (a code that is empty or holds a character without bars
// is refused).
void WriteKixSvgFile(const std::string& kix, const std::string& file);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_KIX_SVG_FILE_H_
