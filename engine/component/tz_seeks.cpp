// TTzFileDataSet: the current tag, the seeks of the record interface and
// Locate / Lookup through the index.

#include <cmath>
#include <string>

#include "engine/component/tz_file_dataset.h"
#include "engine/component/tz_text.h"
#include "engine/engine.h"
#include "engine/index/index_seek.h"
#include "engine/workarea/work_area.h"

void TTzFileDataSet::SetOrderToTag(const std::string& tagName) {
  Engine().Run([&] {
    Enter("SetOrderToTag");
    // An unstorable tag name is refused before the cursor moves or the order changes.
    const std::string name =
        EngineText(tagName, "in the tag name [SetOrderToTag]");
    SyncCursor();
    engine::SetOrderToTag(SelectArea(), name);
  });
  ShowCurrent();
}

bool TTzFileDataSet::Find(const std::string& text) {
  // Find, FindExact and FindNear share DoFind and differ only in the seek kind and the operation
  // name used in errors.
  return DoFind(text, Seek::Prefix, "Find");
}

bool TTzFileDataSet::FindExact(const std::string& text) {
  return DoFind(text, Seek::Exact, "FindExact");
}

bool TTzFileDataSet::FindNear(const std::string& text) {
  return DoFind(text, Seek::Near, "FindNear");
}

bool TTzFileDataSet::DoFind(const std::string& text, Seek seek,
                            const char* operation) {
  // EOF is read inside the engine call so the data set can be repositioned after it.
  bool atEnd = false;
  const bool found = Engine().Run([&] {
    Enter(operation);
    const std::string key = EngineText(
        text, std::string("in the search text [") + operation + "]");
    engine::WorkArea& area = SelectArea();
    bool hit = false;
    switch (seek) {
      case Seek::Prefix:
        hit = engine::Find(area, key);
        break;
      case Seek::Exact:
        hit = engine::FindExact(area, key);
        break;
      case Seek::Near:
        hit = engine::FindNear(area, key);
        break;
    }
    atEnd = SelectArea().Eof();
    return hit;
  });
  if (atEnd) {
    // Nothing found: the data set goes to the last record of the scope.
    CursorMovedTo(false);
    CursorPosChanged();
    TDataSet::Last();
  } else {
    // Otherwise the data set shows whatever record the seek left current, a near match included.
    ShowCurrent();
  }
  return found;
}

int TTzFileDataSet::CursorLocate(const std::vector<TFieldValue>& keyValues,
                                 TLocateOptions options, bool& found) {
  found = false;
  // Only one key, given as a string or int32, on an open work area with an active order is
  // handled; other cases return kLocateNotSupported.
  if (WorkAreaNumber() == 0 || keyValues.size() != 1) {
    return kLocateNotSupported;
  }
  std::string text;
  const TFieldValue& value = keyValues.front();
  if (const auto* s = std::get_if<std::string>(&value)) {
    text = *s;
  } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
    // An int32 key is sought as its decimal text, 42 as "42".
    text = std::to_string(*i);
  } else {
    return kLocateNotSupported;
  }
  int order = 0;
  const int error = Guard([&] { order = engine::CurrentOrder(SelectArea()); });
  if (error != 0) return error;
  if (order == 0) return kLocateNotSupported;
  // A key with characters the table cannot hold is in no record.
  if (!UnstorableCharacters(text).empty()) return 0;
  const std::string key = tz::ToEngineText(text, false, nullptr);
  const int seekError = Guard([&] {
    engine::WorkArea& area = SelectArea();
    // A partial-key locate uses the prefix seek; otherwise the key must match exactly.
    found = (options & loPartialKey) ? engine::Find(area, key)
                                     : engine::FindExact(area, key);
    // A key outside the while-condition is no record of this data set.
    found = found && area.InScope();
  });
  // The cursor counts as moved to a record only when the seek raised no error and found one in
  // scope.
  CursorMovedTo(seekError == 0 && found);
  return seekError;
}
