// Field definitions: as asked for when a table is created (FieldRequest) and as
// a table holds them (FieldDef).

#ifndef VELORIN_ENGINE_DBF_FIELD_DEF_H_
#define VELORIN_ENGINE_DBF_FIELD_DEF_H_

#include <string>

namespace engine {

// One line of a field list for CreateDBF: "name,type,width,decimals".
struct FieldRequest {
  std::string name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

// A field of an open table.
struct FieldDef {
  std::string name;   // upper case, up to 10 characters (31 in level-7 files)
  char type = 'C';    // C, D, F, L, M or N (B, G and P are read as M)
  int width = 0;      // bytes in the record
  int decimals = 0;   // N and F only
  int offset = 0;     // position in the record; the first field is at 1

  // N and F fields with decimals hold floating-point values; every other
  // numeric field holds integers.
  bool IsFloat() const {
    return (type == 'N' || type == 'F') && decimals > 0;
  }
  bool IsNumeric() const { return type == 'N' || type == 'F'; }
  bool IsMemo() const { return type == 'M'; }
};

}  // namespace engine

#endif  // VELORIN_ENGINE_DBF_FIELD_DEF_H_
