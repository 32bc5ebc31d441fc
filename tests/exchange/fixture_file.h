// Reading the hand-written exchange fixtures.

#ifndef VELORIN_TESTS_EXCHANGE_FIXTURE_FILE_H_
#define VELORIN_TESTS_EXCHANGE_FIXTURE_FILE_H_

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "exchange/exchange_file.h"

namespace exchange_test {

// Finds fixtures under the source tree's tests/fixtures/exchange folder, reads them as raw bytes,
// and parses them with ParseExchangeFile, choosing vCard or CSV by the file's extension.
inline std::string FixturePath(const std::string& name) {
  return std::string(VELORIN_SOURCE_DIR) + "/tests/fixtures/exchange/" + name;
}

inline std::string FixtureBytes(const std::string& name) {
  // Binary mode keeps CRLF and non-UTF-8 bytes as they are in the file. A file that cannot be
  // opened reads as an empty string.
  std::ifstream in(FixturePath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline exchange::ParsedFile ParseFixture(const std::string& name,
                                         const std::map<std::string, std::string>& mapping = {}) {
  // Only the extension ".vcf" selects vCard; every other name is parsed as CSV.
  const exchange::FileFormat format = name.ends_with(".vcf") ? exchange::FileFormat::VCard
                                                             : exchange::FileFormat::Csv;
  return exchange::ParseExchangeFile(FixtureBytes(name), format, mapping, {});
}

}  // namespace exchange_test

#endif  // VELORIN_TESTS_EXCHANGE_FIXTURE_FILE_H_
