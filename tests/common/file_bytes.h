// Whole files as bytes, for tests that check or damage what the engine wrote.

#ifndef VELORIN_TESTS_COMMON_FILE_BYTES_H_
#define VELORIN_TESTS_COMMON_FILE_BYTES_H_

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_common {

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test_common

#endif  // VELORIN_TESTS_COMMON_FILE_BYTES_H_
