// Tag definitions in the two-line form of `IndexList` and of a file's tags:
//   line 1: NAME,D,U,KEY EXPRESSION   (D descending, U unique: "T" or "F")
//   line 2: the FOR condition, empty for none.
// The name is the text before the first comma, cut to 10 characters; the
// flags are the characters 1 and 3 places after that comma; the expression
// starts 5 places after it.

#ifndef VELORIN_ENGINE_INDEX_TAG_DEFINITION_H_
#define VELORIN_ENGINE_INDEX_TAG_DEFINITION_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TagDefinition {
  std::string name;  // as given (stored in upper case)
  bool descending = false;
  bool unique = false;
  std::string key_expression;
  std::string for_condition;  // empty: every record gets a key
};

// The definition on a tag line and its FOR line; nullopt when the tag line
// has no comma (not a definition).
std::optional<TagDefinition> ParseTagDefinition(std::string_view tag_line,
                                                std::string_view for_line);

// Every pair of lines of an IndexList. A list with an odd number of lines
// has an empty FOR line for its last tag. Pairs whose tag line is not a
// definition are returned in `invalid` (the tag lines) and left out.
std::vector<TagDefinition> ParseIndexList(
    const std::vector<std::string>& lines,
    std::vector<std::string>* invalid = nullptr);

// The two lines of a definition (line 1 with the name in upper case).
std::string TagLine(const TagDefinition& tag);
std::vector<std::string> FormatIndexList(const std::vector<TagDefinition>& tags);

// True when both lists have the same number of lines and every line equals
// its counterpart without regard to case.
bool IndexListsMatch(const std::vector<std::string>& a,
                     const std::vector<std::string>& b);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_TAG_DEFINITION_H_
