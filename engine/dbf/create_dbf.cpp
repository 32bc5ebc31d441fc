/*
 * Validates field requests into a FieldDef table, then writes a new table file holding the encoded
 * header and an end-of-file mark. A memo file is also made when any field has a memo type. Scope
 * guards delete whatever was created if a later step throws, so creation is all or nothing.
 */
#include "engine/dbf/create_dbf.h"

#include <set>

#include "base/ascii.h"
#include "base/scope_guard.h"
#include "engine/dbf/dbf_header.h"
#include "engine/dbf/memo_file.h"
#include "engine/dbf/table_path.h"
#include "engine/errors/engine_error.h"
#include "platform/file.h"

namespace engine {
namespace {

[[noreturn]] void InvalidDefinition() {
  ThrowEngineError(ErrorNumber::InvalidFieldType, "Invalid dBASE field definition [CreateDBF]");
}

bool IsMemoType(char t) { return t == 'M' || t == 'B' || t == 'G' || t == 'P'; }

}  // namespace

std::vector<FieldDef> FieldTableFromRequests(const std::vector<FieldRequest>& requests) {
  if (requests.empty()) InvalidDefinition();
  if (requests.size() > 255) {
    ThrowEngineError(ErrorNumber::InvalidFieldType,
                     "Invalid dBASE field definition: " + std::to_string(requests.size()) +
                         " fields, a table holds at most 255 [CreateDBF]");
  }
  std::vector<FieldDef> fields;
  std::set<std::string> names;
  // Offsets start at 1 because byte 0 of each record holds the deleted mark, so a C(10) field
  // followed by an N(5,2) field gets offsets 1 and 11.
  int offset = 1;
  for (const FieldRequest& request : requests) {
    FieldDef f;
    f.type = ascii::ToUpper(request.type);
    switch (f.type) {
      case 'C': case 'D': case 'F': case 'L': case 'M': case 'N':
      case 'B': case 'G': case 'P':
        break;
      default:
        InvalidDefinition();
    }
    size_t first = request.name.find_first_not_of(' ');
    size_t last = request.name.find_last_not_of(' ');
    if (first == std::string::npos) InvalidDefinition();
    // Names are compared after trimming, cutting and upper-casing. So "Name" and "NAME", or two
    // names that share their first 10 characters, are refused as repeats.
    f.name = request.name.substr(first, last - first + 1).substr(0, 10);
    for (char& c : f.name) c = ascii::ToUpper(c);
    if (!names.insert(f.name).second) InvalidDefinition();
    f.width = request.width;
    f.decimals = (f.type == 'N' || f.type == 'F') ? request.decimals : 0;
    // Only C, F and N keep the requested width; D becomes 8, L becomes 1 and every memo type
    // becomes 10.
    if (f.type == 'D') f.width = 8;
    else if (f.type == 'L') f.width = 1;
    else if (f.type != 'C' && f.type != 'F' && f.type != 'N') f.width = 10;
    if (f.width <= 0) InvalidDefinition();
    // What the descriptor bytes and the field types can hold.
    if ((f.type == 'C' && f.width > 254) || f.width > 255) InvalidDefinition();
    if (f.decimals < 0 || f.decimals > 255) InvalidDefinition();
    // For a numeric field the decimals must stay below the width: width 5 with 5 decimals is
    // refused, width 5 with 2 is accepted, and zero decimals pass at any width.
    if (f.IsNumeric() && f.decimals > 0 && f.decimals >= f.width) InvalidDefinition();
    f.offset = offset;
    offset += f.width;
    fields.push_back(std::move(f));
  }
  return fields;
}

std::string CreateDbfFile(const std::string& path_in,
                          const std::vector<FieldRequest>& requests,
                          const platform::LocalDate& today) {
  std::vector<FieldDef> fields = FieldTableFromRequests(requests);
  bool has_memo = false;
  for (const FieldDef& f : fields) has_memo = has_memo || IsMemoType(f.type);
  const std::string path = HasExtension(path_in) ? path_in : path_in + ".DBF";
  std::vector<uint8_t> header = EncodeNewHeader(
      fields, has_memo ? kVersionDBase4Memo : kVersionNoMemo, today.year,
      today.month, today.day);
  // The new table as closed after an append state: header, then the
  // end-of-file mark.
  header.push_back(kEndOfFile);

  const std::string write_error = "Error writing " + path + ". [CreateDbf]";
  // All or nothing: a failure leaves no file of the new table behind.
  platform::File file;
  // A failed create throws before any guard exists, so nothing is deleted in that case.
  if (int err = file.Create(path, platform::FileShare::Exclusive)) {
    ThrowEngineError(err, write_error);
  }
  ScopeGuard remove_table([&] {
    file.Close();
    platform::DeleteFileChecked(path);
  });
  if (int err = file.WriteAt(0, header.data(), header.size())) ThrowEngineError(err, write_error);
  if (has_memo) {
    const std::string memo_path = CompanionPath(path, "DBT");
    // If the memo file cannot be made, this guard deletes it, and the still-armed table guard then
    // closes and deletes the table.
    ScopeGuard remove_memo([&] { platform::DeleteFileChecked(memo_path); });
    MemoFile::Create(memo_path, TableBaseName(path));
    remove_memo.Dismiss();
  }
  remove_table.Dismiss();
  return path;
}

}  // namespace engine
