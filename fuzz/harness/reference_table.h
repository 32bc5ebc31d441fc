// The reference table the engine targets use: seven fields of every type,
// twenty records, a memo file and a production index with four tags, made
// once per process through the engine itself.

#ifndef VELORIN_FUZZ_HARNESS_REFERENCE_TABLE_H_
#define VELORIN_FUZZ_HARNESS_REFERENCE_TABLE_H_

#include <string>
#include <vector>

namespace fuzz {

struct ReferenceTable {
  std::string table;  // bytes of the .dbf
  std::string memo;   // bytes of the .dbt
  std::string index;  // bytes of the .mdx
  // Where record 1 starts, the record length and the NOTES field's offset
  // and width in a record.
  size_t first_record = 0;
  size_t record_length = 0;
  size_t notes_offset = 0;
  size_t notes_width = 0;
};

const ReferenceTable& Reference();

// Writes the reference files as `stem`.dbf, .dbt and (with `with_index`)
// .mdx, and returns the table's path.
std::string WriteReference(const std::string& stem, bool with_index);

}  // namespace fuzz

#endif  // VELORIN_FUZZ_HARNESS_REFERENCE_TABLE_H_
