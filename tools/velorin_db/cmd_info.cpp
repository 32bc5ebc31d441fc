// velorin-db info TABLE: the header and the fields of a table.

#include <cstdio>

#include "engine/dbf/field_def.h"
#include "engine/engine.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/table_access.h"

namespace velorin_db {

// Declared ahead so that Run can pass this command's usage line to UsageError.
extern const Command kInfoCommand;

namespace {

// Names the header's version byte. Any byte not listed prints as "unknown" next to its hex value.
const char* VersionName(uint8_t version) {
  switch (version) {
    case 0x02: return "dBASE II";
    case 0x03: return "dBASE III/IV without memo";
    case 0x04: return "dBASE level 7 without memo";
    case 0x83: return "dBASE III with memo";
    case 0x8B: return "dBASE IV with memo";
    case 0x8C: return "dBASE level 7 with memo";
    case 0xF5: return "FoxPro with memo";
    default: return "unknown";
  }
}

// Names the field type letter. Any other letter shows "?", and the letter itself is still printed
// beside it.
const char* TypeName(char type) {
  switch (type) {
    case 'C': return "Character";
    case 'D': return "Date";
    case 'F': return "Float";
    case 'L': return "Logical";
    case 'M': return "Memo";
    case 'N': return "Numeric";
    default: return "?";
  }
}

int Run(CommandContext& context) {
  RejectUnknownOptions(context.args);
  // Takes exactly one table; option words are rejected by the call above.
  if (context.args.size() != 1) return UsageError(context, kInfoCommand, "info needs one table");
  engine::WorkArea& area = OpenForReading(context, context.args[0], false);
  const engine::DbfHeader& h = area.header();
  // One 160-byte buffer is reused for every formatted line, and snprintf truncates rather than
  // writing past it.
  char line[160];
  auto& out = context.out;
  out << "Table:            " << area.path() << "\n";
  std::snprintf(line, sizeof line, "0x%02X (%s)", h.version, VersionName(h.version));
  out << "Version:          " << line << "\n";
  // Prints the update date as the header stores it, zero-padded. For example, year 5, month 4, day
  // 7 prints as 0005-04-07.
  std::snprintf(line, sizeof line, "%04d-%02d-%02d", h.year, h.month, h.day);
  out << "Last update:      " << line << "\n";
  // The count derived from the file size is compared with the header's count, and only a
  // difference is shown, as in "10 in the header, 9 in the file".
  uint32_t in_file = area.dbf().CountFromFileSize();
  out << "Records:          " << h.record_count;
  if (in_file != h.record_count) out << " in the header, " << in_file << " in the file";
  out << "\n";
  out << "Header length:    " << h.header_length << "\n";
  out << "Record length:    " << h.record_length << "\n";
  out << "Production index: " << (h.production_index ? "yes" : "no") << "\n";
  if (area.HasMemoFile()) {
    out << "Memo file:        " << area.memo().path() << " (blocks of "
        << area.memo().block_length() << " bytes)\n";
  }
  out << "Fields:           " << area.FieldCount() << "\n";
  std::snprintf(line, sizeof line, "  %3s  %-11s %-10s %5s %3s %6s\n", "#", "Name", "Type", "Width",
                "Dec", "Offset");
  out << line;
  // Fields are numbered from 1 for display, so field n is read at index n - 1.
  for (int n = 1; n <= area.FieldCount(); ++n) {
    const engine::FieldDef& f = area.fields()[static_cast<size_t>(n - 1)];
    // The widths line up with the heading above: the name is padded to 11, then the type letter is
    // followed by its name in 8.
    std::snprintf(line, sizeof line, "  %3d  %-11s %c %-8s %5d %3d %6d\n", n, f.name.c_str(), f.type,
                  TypeName(f.type), f.width, f.decimals, f.offset);
    out << line;
  }
  return kExitOk;
}

}  // namespace

extern const Command kInfoCommand = {"info", "TABLE", "show the header and the fields of a table", Run};

}  // namespace velorin_db
