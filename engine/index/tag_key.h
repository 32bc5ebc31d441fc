// The key (and FOR condition) of one tag, compiled against a work area and
// evaluated on its current record.
//
// Character keys are the expression's text cut or padded with spaces to the
// key length and, with the table's code-page conversion on, converted to code
// page 850 like the data on disk. Numbers become packed decimals (or 8-byte
// doubles for tags of that form written by others), dates their day number
// as a double (0 for a blank date).

#ifndef VELORIN_ENGINE_INDEX_TAG_KEY_H_
#define VELORIN_ENGINE_INDEX_TAG_KEY_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/expr/compiled_expr.h"
#include "engine/workarea/work_area_resolver.h"
#include "engine/index/key_codec.h"

namespace engine {

class WorkArea;

// The key type and length an expression result gives: C its width, N 12
// bytes, D 8 bytes; nullopt for logical and memo results.
std::optional<KeyType> KeyTypeOfResult(ExprType type);
int KeyLengthOfResult(const CompiledExpr& expr);

class TagKey {
 public:
  // `condition` may be null (no FOR condition).
  TagKey(WorkArea& area, std::unique_ptr<CompiledExpr> key,
         std::unique_ptr<CompiledExpr> condition, KeyType type, int length);

  KeyType type() const { return type_; }
  int length() const { return length_; }

  // Writes the key of the current record into `out` (length() bytes);
  // false when the FOR condition keeps the record out of the tag.
  bool Evaluate(std::uint8_t* out);
  std::optional<std::string> Evaluate();
  // The key the current record would have, whatever its FOR condition says
  // (to find where a record without an item stands in the order).
  std::string EvaluateKeyOnly();

  // The bytes of a search text as keys of this tag hold them: cut to the key
  // length and converted like a key (no padding).
  std::string SearchBytes(std::string_view text) const;

 private:
  void EncodeKey(std::uint8_t* out);

  WorkArea& area_;
  WorkAreaResolver resolver_;
  std::unique_ptr<CompiledExpr> key_;
  std::unique_ptr<CompiledExpr> condition_;
  KeyType type_;
  int length_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_TAG_KEY_H_
