// Locate and Lookup: a walk over the cursor that leaves the window alone
// until a record is found.

#include <cstddef>

#include "base/ascii.h"
#include "base/scope_guard.h"
#include "platform/db/data_set.h"

namespace {

// Only string and memo fields count as text for partial and case-insensitive matching.
bool IsTextField(const TField& field) {
  return field.DataType() == ftString || field.DataType() == ftMemo;
}

}  // namespace

// Splits the ';' list, trims spaces around each name, skips empty names and resolves each name
// through FieldByName, so "Name ; City;" gives two fields; the converted keys are written into
// `keys` in field order.
std::vector<TField*> TDataSet::KeyFields(
    const std::string& keyFields, const std::vector<TFieldValue>& keyValues,
    std::vector<TFieldValue>& keys) const {
  std::vector<TField*> fields;
  std::size_t start = 0;
  // The `<=` lets the loop also take the piece after the last ';', whether or not it is empty.
  while (start <= keyFields.size()) {
    std::size_t end = keyFields.find(';', start);
    if (end == std::string::npos) end = keyFields.size();
    std::string name = keyFields.substr(start, end - start);
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
    if (!name.empty()) fields.push_back(&FieldByName(name));
    start = end + 1;
  }
  // An empty list, or a count of names that differs from the count of values, raises DatabaseError
  // before any key is converted.
  if (fields.empty() || fields.size() != keyValues.size()) {
    DatabaseError("Locate needs one value for each key field");
  }
  keys.clear();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // A text key is searched as given (it may be a partial key); other keys
    // take the field's kind.
    const auto* text = std::get_if<std::string>(&keyValues[i]);
    if (IsTextField(*fields[i]) && text != nullptr) {
      keys.push_back(*text);
    } else {
      keys.push_back(fields[i]->Coerce(keyValues[i]));
    }
  }
  return fields;
}

// Every key must match the record in `slot`: text keys are compared with the field's stored text
// (both lowercased for loCaseInsensitive), and with loPartialKey the key only has to be a prefix,
// so "Smi" matches "Smith"; other keys compare whole values.
bool TDataSet::MatchesKeys(int slot, const std::vector<TField*>& fields,
                           const std::vector<TFieldValue>& keys,
                           TLocateOptions options) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const TFieldValue value = ValueAt(slot, *fields[i]);
    const auto* key = std::get_if<std::string>(&keys[i]);
    if (IsTextField(*fields[i]) && key != nullptr) {
      std::string text = fields[i]->FormatValue(value, false);
      std::string wanted = *key;
      if (options & loCaseInsensitive) {
        text = ascii::ToLower(text);
        wanted = ascii::ToLower(wanted);
      }
      const bool match = (options & loPartialKey)
                             ? text.compare(0, wanted.size(), wanted) == 0
                             : text == wanted;
      if (!match) return false;
    } else if (value != keys[i]) {
      return false;
    }
  }
  return true;
}

// Reads forward from the first record into the spare slot rather than into the window, stopping at
// the first match; the cursor is left on the match or past the last record, so callers must
// reposition it.
bool TDataSet::SeekKeys(const std::vector<TField*>& fields,
                        const std::vector<TFieldValue>& keys,
                        TLocateOptions options) {
  CursorPosChanged();
  InternalFirst();
  // Any result other than grOK, including end of data, ends the walk.
  while (FetchRecord(SpareSlot(), gmNext, true) == grOK) {
    if (MatchesKeys(SpareSlot(), fields, keys, options)) return true;
  }
  return false;
}

bool TDataSet::Locate(const std::string& keyFields,
                      const std::vector<TFieldValue>& keyValues,
                      TLocateOptions options) {
  CheckBrowseMode();
  std::vector<TFieldValue> keys;
  const std::vector<TField*> fields = KeyFields(keyFields, keyValues, keys);
  bool found = false;
  // If the search throws, the guard still calls CursorPosChanged; once the search returns, the
  // guard is dismissed and each outcome repositions on its own.
  ScopeGuard repositionOnFailure([this] { CursorPosChanged(); });
  found = SeekKeys(fields, keys, options);
  repositionOnFailure.Dismiss();
  if (!found) {
    CursorPosChanged();
    return false;
  }
  DoBeforeScroll();
  // On a match, Resync places the window on the found record, centered, between the scroll events.
  Resync(rmExact | rmCenter);
  DoAfterScroll();
  return true;
}

// Returns the value of resultField in the first record that matches exactly (options 0:
// case-sensitive, whole text), or a null value when none matches; the window is not scrolled and
// no scroll events run.
TFieldValue TDataSet::Lookup(const std::string& keyFields,
                             const std::vector<TFieldValue>& keyValues,
                             const std::string& resultField) {
  CheckBrowseMode();
  std::vector<TFieldValue> keys;
  const std::vector<TField*> fields = KeyFields(keyFields, keyValues, keys);
  TField& result = FieldByName(resultField);
  TFieldValue value;
  ScopeGuard repositionAfterLookup([this] { CursorPosChanged(); });
  if (SeekKeys(fields, keys, 0)) {
    value = ValueAt(SpareSlot(), result);
  }
  repositionAfterLookup.Release();
  return value;
}
