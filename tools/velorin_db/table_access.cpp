/*
 * Helpers the velorin-db commands share: they pull options out of the argument list, open a table
 * read-only in work area 1, render a field of the current record as UTF-8 text and quote that text
 * for CSV. Commands should call TakeFlag for every option they know before RejectUnknownOptions,
 * because any remaining argument that starts with "--" is refused.
 */
#include "tools/velorin_db/table_access.h"

#include <algorithm>

#include "engine/dbf/table_path.h"
#include "engine/engine.h"
#include "platform/charset.h"

namespace velorin_db {
namespace {

// Strips trailing blanks and NUL bytes, both of which pad fixed-width fields.
std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

// Removes only the first occurrence, so "--ansi --ansi" leaves one "--ansi" that
// RejectUnknownOptions then reports as unknown.
bool TakeFlag(std::vector<std::string>* args, const std::string& flag) {
  auto it = std::find(args->begin(), args->end(), flag);
  if (it == args->end()) return false;
  args->erase(it);
  return true;
}

void RejectUnknownOptions(const std::vector<std::string>& args) {
  for (const auto& a : args) {
    // The size check lets a bare "--" and single-dash arguments through.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) throw UsageFailure("unknown option " + a);
  }
}

engine::WorkArea& OpenForReading(CommandContext& context, const std::string& path, bool ansi) {
  // Area 1 is selected first so that the open lands there and CurrentArea returns that same area.
  context.engine.Select(1);
  engine::OpenOptions options;
  options.read_only = true;
  context.engine.OpenTable(path, options);
  engine::WorkArea& area = context.engine.CurrentArea();
  area.set_oem_conversion(!ansi);
  return area;
}

std::string ValueText(engine::WorkArea& area, int n) {
  // n is 1-based.
  const engine::FieldDef& f = area.fields()[static_cast<size_t>(n - 1)];
  std::string text;
  switch (f.type) {
    case 'N':
    case 'F': {
      text = area.FieldBytes(n);
      // When the field is all blanks, find_first_not_of returns npos, which min clamps to the
      // size, so the whole text is erased; "   12.50" becomes "12.50".
      text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
      text = TrimRight(text);
      break;
    }
    case 'D': {
      std::string stored = area.FieldBytes(n);
      // Only exactly eight digits are reformatted, for example "12345678" to "1234-56-78";
      // anything else, including blanks, yields "".
      bool digits = stored.size() == 8 &&
                    std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; });
      text = digits ? stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2)
                    : "";
      break;
    }
    case 'L':
      text = area.value(n).logical ? "T" : "F";
      break;
    case 'M':
      text = area.MemoText(n);
      break;
    default:
      text = TrimRight(area.FieldBytes(n));
      break;
  }
  // Every branch, the memo branch included, is converted from Windows-1252 to UTF-8 here.
  return platform::Cp1252ToUtf8(text);
}

std::string CsvField(const std::string& text) {
  // Text containing none of these characters is returned unchanged.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // Quotes are doubled, so `say "hi"` becomes `"say ""hi"""`.
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace velorin_db
