/*
 * Builds and evaluates one tag's key on the work area's current record. KeyTypeOfResult and
 * KeyLengthOfResult derive the key type and byte length from the compiled expression's result.
 * TagKey holds the compiled key and the optional FOR condition and reads fields through a resolver
 * bound to the area. EncodeKey turns the key value into bytes that Evaluate, EvaluateKeyOnly and
 * SearchBytes return.
 */
#include "engine/index/tag_key.h"

#include <algorithm>
#include <cstring>

#include "engine/workarea/work_area.h"
#include "platform/charset.h"

namespace engine {

// Only character, numeric and date results can key a tag; any other type gives nullopt.
std::optional<KeyType> KeyTypeOfResult(ExprType type) {
  switch (type) {
    case ExprType::kCharacter: return KeyType::kCharacter;
    case ExprType::kNumeric: return KeyType::kNumeric;
    case ExprType::kDate: return KeyType::kDate;
    default: return std::nullopt;
  }
}

int KeyLengthOfResult(const CompiledExpr& expr) {
  switch (expr.type()) {
    case ExprType::kCharacter: return expr.width();
    case ExprType::kNumeric: return kNumericKeyLength;
    case ExprType::kDate: return kDateKeyLength;
    default: return 0;
  }
}

TagKey::TagKey(WorkArea& area, std::unique_ptr<CompiledExpr> key,
               std::unique_ptr<CompiledExpr> condition, KeyType type,
               int length)
    : area_(area),
      resolver_(area),
      key_(std::move(key)),
      condition_(std::move(condition)),
      type_(type),
      length_(length) {}

bool TagKey::Evaluate(std::uint8_t* out) {
  // The FOR condition is checked first, so a record it excludes leaves `out` unwritten.
  if (condition_ && !condition_->EvaluateLogical(resolver_)) return false;
  EncodeKey(out);
  return true;
}

std::string TagKey::EvaluateKeyOnly() {
  std::string key(static_cast<std::size_t>(length_), '\0');
  EncodeKey(reinterpret_cast<std::uint8_t*>(key.data()));
  return key;
}

void TagKey::EncodeKey(std::uint8_t* out) {
  const ExprValue& value = key_->Evaluate(resolver_);
  if (type_ == KeyType::kCharacter) {
    // Longer text is cut and shorter text is padded with spaces: "AB" with length 5 gives "AB   ".
    std::size_t n = std::min<std::size_t>(value.text.size(), length_);
    std::memcpy(out, value.text.data(), n);
    std::memset(out + n, ' ', static_cast<std::size_t>(length_) - n);
    // The conversion runs over the whole key, padding included, after padding.
    if (area_.oem_conversion()) {
      platform::Cp1252ToCp850InPlace(reinterpret_cast<char*>(out),
                                     static_cast<std::size_t>(length_));
    }
  } else if (length_ == kNumericKeyLength) {
    EncodeNumericKey(value.number, out);
  } else {
    EncodeDoubleKey(value.number, out);
  }
}

std::optional<std::string> TagKey::Evaluate() {
  std::string key(static_cast<std::size_t>(length_), '\0');
  // The string is sized first so that Evaluate writes into its own buffer; nullopt when the FOR
  // condition excludes the record.
  if (!Evaluate(reinterpret_cast<std::uint8_t*>(key.data()))) return std::nullopt;
  return key;
}

std::string TagKey::SearchBytes(std::string_view text) const {
  // Search text is cut but never padded, so a short text stays a prefix of the keys it should
  // find.
  std::string bytes(text.substr(0, static_cast<std::size_t>(length_)));
  if (area_.oem_conversion()) {
    platform::Cp1252ToCp850InPlace(bytes.data(), bytes.size());
  }
  return bytes;
}

}  // namespace engine
