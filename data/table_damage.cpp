/*
 * Decides whether an engine error from opening or stepping through a table comes from a damaged
 * file, and words the message for it. IsDamageError picks the error numbers that count as damage,
 * IsIndexError marks the ones that point at the index, and TableFileWhole compares a table file's
 * header with its size. DamageOf combines these for one path, and DamagedTableFile searches the
 * module's four tables in kAllTables order. OpenFailureText builds the user's text from numbered
 * add-in texts, fills in %1 and %2, and ends with the engine's own text.
 */
#include "data/table_damage.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/data_module.h"
#include "engine/dbf/dbf_header.h"
#include "engine/dbf/table_path.h"
#include "engine/errors/error_number.h"
#include "texts/text_tables.h"

namespace data {
namespace {

// Numbers of texts in the add-in's text table, fetched in the given language by OpenFailureText.
constexpr int kTableDamagedText = 3000;
constexpr int kIndexDamagedText = 3001;
constexpr int kRepairText = 3002;
constexpr int kEngineSaidText = 3003;

// The errors a damaged table or index gives while it opens.
bool IsDamageError(int number) {
  using engine::ErrorNumber;
  // Six error numbers count as damage. The last three are also index errors (IsIndexError), and
  // DamageOf always blames the table file for the first three.
  for (ErrorNumber damage : {ErrorNumber::NotDbaseFile, ErrorNumber::UnexpectedEndOfFile,
                             ErrorNumber::BeyondRange, ErrorNumber::IndexNotOpen,
                             ErrorNumber::CorruptedIndex, ErrorNumber::IndexVersionMismatch}) {
    if (number == engine::Code(damage)) return true;
  }
  return false;
}

bool IsIndexError(int number) {
  using engine::ErrorNumber;
  return number == engine::Code(ErrorNumber::IndexNotOpen) ||
         number == engine::Code(ErrorNumber::CorruptedIndex) ||
         number == engine::Code(ErrorNumber::IndexVersionMismatch);
}

// False when the file has no readable header or is shorter than its header
// says (records were lost at its end).
bool TableFileWhole(const std::string& tablePath) {
  std::ifstream file(tablePath, std::ios::binary);
  uint8_t prologue[engine::kPrologueLength];
  // A file that cannot be opened, or is shorter than the prologue, fails this read and counts as
  // not whole.
  if (!file.read(reinterpret_cast<char*>(prologue), sizeof prologue)) return false;
  const engine::DbfHeader header = engine::DecodePrologue(prologue);
  // An unaccepted version or a zero record length means the prologue is no usable header.
  if (!engine::IsAcceptedVersion(header.version) || header.record_length == 0) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(tablePath, error);
  if (error) return false;
  // Cast before multiplying so that count times length cannot overflow. For example, header 1000
  // with 10 records of 120 bytes needs 2200 bytes, so a 2199-byte file is cut short, while extra
  // bytes at the end still pass.
  const auto needed = static_cast<std::uintmax_t>(header.header_length) +
                      static_cast<std::uintmax_t>(header.record_count) * header.record_length;
  return size >= needed;
}

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

}  // namespace

TableDamage DamageOf(const std::string& tablePath, int errorNumber) {
  if (!IsDamageError(errorNumber)) return TableDamage::None;
  // A cut-short file is reported as table damage even when the error number is an index error.
  if (!TableFileWhole(tablePath)) return TableDamage::Table;
  return IsIndexError(errorNumber) ? TableDamage::Index : TableDamage::Table;
}

std::string DamagedTableFile(TfrmDM& module, int errorNumber) {
  if (!IsDamageError(errorNumber)) return {};
  // First pass: the first table whose file is not whole, whether or not it is open.
  for (Table table : kAllTables) {
    const std::string file = module.TableOf(table).DbfFileName();
    if (!TableFileWhole(file)) return file;
  }
  // Only an index error goes on to the second pass; other damage with all files whole names no
  // file.
  if (!IsIndexError(errorNumber)) return {};
  for (Table table : kAllTables) {
    TTzDbf& component = module.TableOf(table);
    // Closed tables are skipped, because stepping through one needs it open.
    if (!component.Active()) continue;
    try {
      // Counting the filtered records steps through the table; the first table whose step throws
      // is taken as the one whose index does not fit. Its error is not cleared here.
      component.GetFilteredCount();
    } catch (const std::exception&) {
      return component.DbfFileName();
    }
  }
  return {};
}

std::string OpenFailureText(const std::string& tablePath, int errorNumber,
                            const std::string& engineText, int language) {
  const TableDamage damage = DamageOf(tablePath, errorNumber);
  // An error that is no damage keeps the engine's text unchanged.
  if (damage == TableDamage::None) return engineText;
  std::string text;
  if (damage == TableDamage::Table) {
    text = Replaced(AddinTextByNumber(kTableDamagedText, language), "%1", tablePath);
  } else {
    // The index file is the table's companion path with the MDX extension, and it fills %1 while
    // the table path fills %2.
    const std::string index = engine::CompanionPath(tablePath, "MDX");
    text = Replaced(Replaced(AddinTextByNumber(kIndexDamagedText, language), "%1", index), "%2",
                    tablePath);
  }
  // Double CRs separate the damage text, the repair text naming the table, and the heading text
  // followed by the engine's text.
  return text + "\r\r" + Replaced(AddinTextByNumber(kRepairText, language), "%1", tablePath) +
         "\r\r" + AddinTextByNumber(kEngineSaidText, language) + "\r" + engineText;
}

}  // namespace data
