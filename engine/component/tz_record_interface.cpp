// The record interface of TTzCDataSet: fields by name, append, replace,
// delete, counting and the while-condition.

#include <string>
#include <vector>

#include "engine/component/tz_c_dataset.h"
#include "engine/component/tz_errors.h"
#include "engine/component/tz_text.h"
#include "engine/engine.h"
#include "engine/workarea/while_scope.h"
#include "engine/workarea/work_area.h"

namespace {

// The field's text as a record holds it when blank: what GetFieldStr gives
// while the data set shows no record.
std::string BlankFieldText(const engine::WorkArea& area,
                           const engine::FieldDef& field) {
  // A logical reads "F", a date the picture's blank, a memo empty text, and any other field as
  // many spaces as its width: five for C5 or N5.
  switch (field.type) {
    case 'L':
      return "F";
    case 'D':
      return area.date_picture().Blank();
    case 'M':
      return {};
    default:
      return std::string(static_cast<std::size_t>(field.width), ' ');
  }
}

// Builds the type part of GetMField's error text, such as "Numeric, width: 8 decimals: 2".
std::string TypeDescription(const engine::FieldDef& field) {
  switch (field.type) {
    case 'D':
      return "Date";
    case 'L':
      return "Logical";
    case 'M':
      return "Memo";
    case 'N':
    case 'F':
      return "Numeric, width: " + std::to_string(field.width) +
             " decimals: " + std::to_string(field.decimals);
    default:
      return "Character, width: " + std::to_string(field.width);
  }
}

// The lines of a memo text; a line ends at CR LF, CR or LF.
std::vector<std::string> SplitLines(const std::string& text) {
  // "a\r\nb\nc" gives a, b and c; a break at the very end adds no empty line, two breaks in a row
  // give an empty line between them, and empty text gives no lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // CR directly followed by LF counts as a single break.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
      ++start;
    }
  }
  return lines;
}

}  // namespace

// --- Clearing and fields ------------------------------------------------------------

void TTzCDataSet::ClearRecord() {
  Engine().Run([&] {
    Enter("ClearRecord");
    // The record is cleared in edit mode, and syncing the active buffer makes the fields show the
    // blank values.
    EnsureEditing().ClearRecord();
    SyncActiveBuffer();
  });
}

std::string TTzCDataSet::GetFieldStr(const std::string& fieldName) {
  return Engine().Run([&] {
    engine::WorkArea& area = Enter("GetFieldStr");
    const int n = FieldNumber(area, fieldName, "GetFieldStr");
    const engine::FieldDef& field = area.Field(n, "GetFieldStr");
    // With no record shown, the blank text is returned without moving the engine cursor.
    if (ShowsNoRecord()) return tz::FromEngineText(BlankFieldText(area, field));
    // The engine cursor is brought to the data set's current record and the area selected before
    // the field is read; the methods below keep this order.
    SyncCursor();
    SelectArea();
    std::string text;
    switch (field.type) {
      case 'L':
        text = area.value(n).logical ? "T" : "F";
        break;
      case 'D':
        text = area.value(n).text;
        // Date text of any length other than 8 or 10 is shown as the blank picture.
        if (text.size() != 8 && text.size() != 10) {
          text = area.date_picture().Blank();
        }
        break;
      case 'M':
        text = area.MemoText(n);
        break;
      default:  // C left-aligned, N and F right-aligned, as stored
        text = area.FieldBytes(n);
        break;
    }
    return tz::FromEngineText(text);
  });
}

bool TTzCDataSet::GetFieldBool(const std::string& fieldName) {
  return Engine().Run([&] {
    engine::WorkArea& area = Enter("GetFieldBool");
    const int n = FieldNumber(area, fieldName, "GetFieldBool");
    // With no record shown the logical reads false.
    if (ShowsNoRecord()) return false;
    SyncCursor();
    SelectArea();
    return area.value(n).logical;
  });
}

void TTzCDataSet::PutFieldStr(const std::string& fieldName,
                              const std::string& text) {
  Engine().Run([&] {
    engine::WorkArea& area = Enter("PutFieldStr");
    const int n = FieldNumber(area, fieldName, "PutFieldStr");
    const bool memo = area.Field(n, "PutFieldStr").type == 'M';
    // Refused before anything changes.
    const std::string value = EngineText(
        text, "in field \"" + fieldName + "\" [PutFieldStr]");
    engine::WorkArea& target = EnsureEditing();
    // Memo text goes through StoreMemo; every other field type, logicals included, through
    // PutText.
    if (memo) {
      StoreMemo(n, value);
    } else {
      target.PutText(n, value);
    }
    SyncActiveBuffer();
  });
}

void TTzCDataSet::PutFieldBool(const std::string& fieldName, bool value) {
  Engine().Run([&] {
    engine::WorkArea& area = Enter("PutFieldBool");
    const int n = FieldNumber(area, fieldName, "PutFieldBool");
    // Only a logical field takes a bool; any other type raises InvalidParameter before editing
    // begins.
    if (area.Field(n, "PutFieldBool").type != 'L') {
      engine::ThrowEngineError(
          engine::ErrorNumber::InvalidParameter,
          "Field \"" + fieldName + "\" of \"" + area.path() + "\" is not logical [PutFieldBool]");
    }
    EnsureEditing().PutLogical(n, value);
    SyncActiveBuffer();
  });
}

// --- Writing --------------------------------------------------------------------------

void TTzCDataSet::AppendRec() {
  Engine().Run([&] {
    Enter("AppendRec");
    SyncCursor();
    SelectArea().AppendRec();
    // The write repositions inside the engine call, and ShowCurrent then runs outside it so the
    // data set shows the record the write left current.
    RepositionAfterWrite();
  });
  ShowCurrent();
}

void TTzCDataSet::ReplaceRec() {
  Engine().Run([&] {
    engine::WorkArea& area = Enter("ReplaceRec");
    // An empty table or EOF has no record to replace, so the engine is not asked.
    if (ShowsNoRecord()) {
      engine::ThrowEngineError(engine::ErrorNumber::BeyondRange,
                               area.path() + " is empty or at EOF [REPLACE]");
    }
    SyncCursor();
    SelectArea().ReplaceRec();
    RepositionAfterWrite();
  });
  ShowCurrent();
}

void TTzCDataSet::DeleteRec() {
  Engine().Run([&] {
    engine::WorkArea& area = Enter("DeleteRec");
    // Deleting with no record shown raises InvalidOperation rather than the BeyondRange of
    // ReplaceRec.
    if (ShowsNoRecord()) {
      engine::ThrowEngineError(engine::ErrorNumber::InvalidOperation,
                               area.path() + " at EOF [DeleteRec]");
    }
    SyncCursor();
    SelectArea().DeleteRec();
    RepositionAfterWrite();
  });
  ShowCurrent();
}

// --- Field table and memos ---------------------------------------------------------------

int TTzCDataSet::FieldCount() {
  return Engine().Run([&] { return Enter("FieldCount").FieldCount(); });
}

int TTzCDataSet::FieldLen(int n) {
  // Takes the 1-based field number that FieldNumber also returns.
  return Engine().Run(
      [&] { return Enter("FieldLen").Field(n, "FieldLen").width; });
}

void TTzCDataSet::GetMField(const std::string& fieldName,
                            std::vector<std::string>& lines) {
  Engine().Run([&] {
    engine::WorkArea& area = Enter("GetMField");
    const int n = FieldNumber(area, fieldName, "GetMField");
    const engine::FieldDef& field = area.Field(n, "GetMField");
    if (field.type != 'M') {
      engine::ThrowEngineError(engine::ErrorNumber::InvalidParameter,
                               "Invalid field type [GetMField] field \"" + fieldName +
                                   "\": expected Memo, found " + TypeDescription(field));
    }
    // The output list is emptied even when no record is shown, so the caller then gets no lines.
    lines.clear();
    if (ShowsNoRecord()) return;
    SyncCursor();
    SelectArea();
    for (const std::string& line : SplitLines(area.MemoText(n))) {
      lines.push_back(tz::FromEngineText(line));
    }
  });
}

// --- Scope ------------------------------------------------------------------------------

int TTzCDataSet::GetFilteredCount() {
  const std::uint32_t count = Engine().Run([&]() -> std::uint32_t {
    engine::WorkArea& area = Enter("GetFilteredCount");
    // With no record shown or at EOF the count is 0 without walking the scope.
    if (ShowsNoRecord()) return 0;
    SyncCursor();
    SelectArea();
    if (area.Eof()) return 0;
    return engine::GetFilteredCount(area);
  });
  // The cursor went through the scope and back to the same record.
  CursorPosChanged();
  // Counts above 0x7FFFFFFF are reported as 0x7FFFFFFF.
  return count > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(count);
}

void TTzCDataSet::First() {
  // Enter runs inside the engine before the base class moves to the first record.
  Engine().Run([&] { Enter("First"); });
  TDataSet::First();
}

void TTzCDataSet::SetWhileTo(const std::string& condition) {
  Engine().Run([&] {
    Enter("SetWhileTo");
    // The condition must be storable as engine text before the cursor is synced and the condition
    // applied.
    const std::string text =
        EngineText(condition, "in the while-condition [SetWhileTo]");
    SyncCursor();
    engine::SetWhileTo(SelectArea(), text);
  });
  ShowCurrent();
}
