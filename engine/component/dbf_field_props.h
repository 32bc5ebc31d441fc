// TDbfFieldProps: the field table of an open table as the component shows
// it, read from the engine after every open.

#ifndef VELORIN_ENGINE_COMPONENT_DBF_FIELD_PROPS_H_
#define VELORIN_ENGINE_COMPONENT_DBF_FIELD_PROPS_H_

#include <string>
#include <string_view>
#include <vector>

struct TDbfFieldProp {
  std::string name;  // as the table holds it (upper case)
  char type = 'C';   // C, D, F, L, M or N
  int width = 0;
  int decimals = 0;
};

class TDbfFieldProps {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Field `index` (0-based); out of range throws std::out_of_range.
  const TDbfFieldProp& Items(int index) const;
  // The 0-based index of the field named `name` (case and surrounding
  // blanks ignored), or -1.
  int IndexOf(std::string_view name) const;

  void Clear() { items_.clear(); }
  void Add(TDbfFieldProp prop) { items_.push_back(std::move(prop)); }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<TDbfFieldProp> items_;
};

#endif  // VELORIN_ENGINE_COMPONENT_DBF_FIELD_PROPS_H_
