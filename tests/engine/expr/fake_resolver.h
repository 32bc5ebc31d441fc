// A table in memory for the expression tests: a fixed field list, one
// current record given as stored texts, and a second table under the alias
// OTHER. Dates in the picture DD-MM-YYYY.

#ifndef VELORIN_TESTS_ENGINE_EXPR_FAKE_RESOLVER_H_
#define VELORIN_TESTS_ENGINE_EXPR_FAKE_RESOLVER_H_

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/expr/expr_field_resolver.h"

namespace engine::testing {

// One field of the fake table. Clear uses width to size the blank text it stores, and Set uses it
// to cut and pad text; decimals is only passed on to the caller.
struct FakeField {
  std::string name;
  ExprType type;
  int width;
  int decimals;
};

// Answers the compiler and evaluator through the ExprFieldResolver overrides. Table handle 0 is
// the main list and handle 1 is the OTHER list, and a field index is the position in that list.
// Stored texts are kept by name, with the prefix "OTHER->" for the second table.
class FakeResolver : public ExprFieldResolver {
 public:
  FakeResolver() {
    fields_ = {
        {"O_NAME_1", ExprType::kCharacter, 30, 0}, {"O_A_ID", ExprType::kCharacter, 38, 0},
        {"O_C", ExprType::kCharacter, 5, 0},       {"AMOUNT", ExprType::kNumeric, 10, 2},
        {"QTY", ExprType::kNumeric, 5, 0},         {"BIRTH", ExprType::kDate, 8, 0},
        {"ACTIVE", ExprType::kLogical, 1, 0},      {"NOTES", ExprType::kMemo, 10, 0},
        {"DATE", ExprType::kCharacter, 4, 0},  // a field named like a function
    };
    other_ = {{"CITY", ExprType::kCharacter, 20, 0}};
    // Clear must run after both lists are filled, because it creates the one entry per field that
    // values_.at in Set and FieldText later depends on.
    Clear();
  }

  // Blanks every field (as a cleared record is stored).
  void Clear() {
    values_.clear();
    // The memo field gets an empty slot because its text is kept in memo_. For example, QTY starts
    // as five spaces and AMOUNT as ten.
    for (const FakeField& f : fields_) values_[f.name] = std::string(f.type == ExprType::kMemo ? 0 : f.width, ' ');
    // The prefix keeps a field of OTHER apart from a main field that has the same name.
    for (const FakeField& f : other_) values_["OTHER->" + f.name] = std::string(f.width, ' ');
    memo_.clear();
    deleted_ = false;
    recno_ = 1;
  }

  // Stores `text` in field `name` as the table would: C left-aligned, N
  // right-aligned, D and L as given.
  void Set(const std::string& name, const std::string& text) {
    // The check is by name, not by type: the text is kept whole in memo_, with no width cut.
    if (name == "NOTES") {
      memo_ = text;
      return;
    }
    // at throws std::out_of_range for an unknown name before anything changes. A field of OTHER
    // must be given as "OTHER->CITY".
    std::string& slot = values_.at(name);
    const FakeField& f = Find(name);
    // Text longer than the field is cut to the width, so "ABCDEFG" in O_C (width 5) stores "ABCDE"
    // and the padding below is then zero.
    std::string stored = text.substr(0, static_cast<std::size_t>(f.width));
    if (f.type == ExprType::kNumeric) {
      // Right-aligned: "12.5" in AMOUNT (width 10) becomes six spaces followed by "12.5".
      slot = std::string(f.width - stored.size(), ' ') + stored;
    } else {
      // Every other type is padded on the right. "20240229" fills BIRTH exactly, and "T" fills the
      // one-byte ACTIVE.
      slot = stored + std::string(f.width - stored.size(), ' ');
    }
  }

  void set_recno(std::uint32_t recno) { recno_ = recno; }
  void set_deleted(bool deleted) { deleted_ = deleted; }
  const std::vector<std::pair<int, std::string>>& errors() const { return errors_; }
  void clear_errors() { errors_.clear(); }

  // The match is exact and case-sensitive, so "o_a_id" is not found here. Any alias other than
  // empty or "OTHER" gives nullopt.
  std::optional<ExprFieldRef> ResolveField(std::string_view alias,
                                           std::string_view name) override {
    const std::vector<FakeField>* table = nullptr;
    int handle = 0;
    if (alias.empty()) {
      table = &fields_;
    } else if (alias == "OTHER") {
      table = &other_;
      handle = 1;
    } else {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < table->size(); ++i) {
      const FakeField& f = (*table)[i];
      if (f.name == name) {
        return ExprFieldRef{handle, static_cast<int>(i), f.type, f.width, f.decimals};
      }
    }
    return std::nullopt;
  }

  std::string_view FieldText(const ExprFieldRef& field) override {
    // Any handle other than 0 is read from the OTHER list, and the entry is looked up again by its
    // name.
    const FakeField& f = field.table == 0 ? fields_[field.field] : other_[field.field];
    return values_.at(field.table == 0 ? f.name : "OTHER->" + f.name);
  }
  // Every memo reference reads the single memo_ text.
  std::string MemoText(const ExprFieldRef&) override { return memo_; }
  std::uint32_t RecNo() override { return recno_; }
  bool Deleted() override { return deleted_; }

  std::string FormatDate(const ExprCalendarDate& date) override {
    if (date.blank()) return "  -  -    ";
    char text[16];
    // The modulo keeps each part inside its field, so {2024, 2, 29} prints as "29-02-2024".
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.day % 100, date.month % 100,
                  date.year % 10000);
    return text;
  }
  std::optional<ExprCalendarDate> ParseDate(std::string_view text) override {
    int d = 0, m = 0, y = 0;
    // Exactly ten characters are required, with dashes at positions 2 and 5, so "1-2-2024" is
    // refused. Day and month are not range-checked afterwards.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
    const std::string t(text);
    if (std::sscanf(t.c_str(), "%2d-%2d-%4d", &d, &m, &y) != 3) return std::nullopt;
    return ExprCalendarDate{y, m, d};
  }
  // A fixed day keeps date results the same on every run. It is a leap day.
  ExprCalendarDate Today() override { return ExprCalendarDate{2024, 2, 29}; }
  void ReportEvaluationError(int number, std::string_view detail) override {
    // Errors are kept in the order reported until clear_errors is called; Clear leaves them
    // untouched.
    errors_.emplace_back(number, std::string(detail));
  }

 private:
  // Searches the main list by plain name, then OTHER by its prefixed name. It throws out_of_range
  // if neither matches.
  const FakeField& Find(const std::string& name) const {
    for (const FakeField& f : fields_) {
      if (f.name == name) return f;
    }
    for (const FakeField& f : other_) {
      if ("OTHER->" + f.name == name) return f;
    }
    throw std::out_of_range(name);
  }

  std::vector<FakeField> fields_;
  std::vector<FakeField> other_;
  std::map<std::string, std::string> values_;
  std::string memo_;
  std::uint32_t recno_ = 1;
  bool deleted_ = false;
  std::vector<std::pair<int, std::string>> errors_;
};

}  // namespace engine::testing

#endif  // VELORIN_TESTS_ENGINE_EXPR_FAKE_RESOLVER_H_
