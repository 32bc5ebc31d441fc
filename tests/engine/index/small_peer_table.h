// The small table with memo and production index that another dBASE writer
// made (tests/fixtures/peer-mdx/small), copied into a test's scratch folder.

#ifndef VELORIN_TESTS_ENGINE_INDEX_SMALL_PEER_TABLE_H_
#define VELORIN_TESTS_ENGINE_INDEX_SMALL_PEER_TABLE_H_

#include <filesystem>
#include <string>

#include "tests/common/scratch_dir.h"

namespace index_test {

// Copies REF4.DBF, .DBT and .MDX into `dir`; returns the table's path.
inline std::string CopySmallPeerTable(const test_common::ScratchDir& dir) {
  const std::string source = std::string(VELORIN_SOURCE_DIR) + "/tests/fixtures/peer-mdx/small/";
  for (const char* name : {"REF4.DBF", "REF4.DBT", "REF4.MDX"}) {
    std::filesystem::copy_file(source + name, dir.File(name));
  }
  return dir.File("REF4.DBF");
}

}  // namespace index_test

#endif  // VELORIN_TESTS_ENGINE_INDEX_SMALL_PEER_TABLE_H_
