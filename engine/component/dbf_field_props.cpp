/*
 * Looks up the fields of a table's field list either by position, with a range check, or by name,
 * ignoring case and surrounding blanks.
 */
#include "engine/component/dbf_field_props.h"

#include <stdexcept>

#include "base/ascii.h"

const TDbfFieldProp& TDbfFieldProps::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("Field index " + std::to_string(index) +
                            " out of range");
  }
  return items_[static_cast<std::size_t>(index)];
}

int TDbfFieldProps::IndexOf(std::string_view name) const {
  const auto first = name.find_first_not_of(' ');
  // An empty or all-blank name matches no field.
  if (first == std::string_view::npos) return -1;
  // Trims blanks at both ends, for example "  NAME " to "NAME"; find_last_not_of cannot fail here,
  // because a non-blank exists.
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  for (int i = 0; i < Count(); ++i) {
    // The first match wins, so with duplicate names the lower index is returned.
    if (ascii::EqualIgnoringCase(items_[static_cast<std::size_t>(i)].name, name)) return i;
  }
  return -1;
}
