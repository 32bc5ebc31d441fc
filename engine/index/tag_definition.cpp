/*
 * Converts between tag definitions and the two-line text of an IndexList. ParseIndexList walks the
 * lines in pairs and hands each pair to ParseTagDefinition. FormatIndexList writes definitions
 * back through TagLine. IndexListsMatch compares two such lists line by line, ignoring case.
 */
#include "engine/index/tag_definition.h"

#include <algorithm>

#include "base/ascii.h"
#include "engine/index/index_format.h"

namespace engine {
namespace {

// A flag is true only when the character at `at` exists and is 'T' or 't'; a line too short to
// reach it leaves the flag false.
bool Flag(std::string_view line, std::size_t at) {
  return at < line.size() && ascii::ToUpper(line[at]) == 'T';
}

}  // namespace

std::optional<TagDefinition> ParseTagDefinition(std::string_view tag_line,
                                                std::string_view for_line) {
  std::size_t comma = tag_line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  TagDefinition tag;
  // An overlong name is cut, not rejected: only its first kMaxTagNameLength characters are kept,
  // and its case is left as given.
  tag.name = std::string(tag_line.substr(0, std::min<std::size_t>(comma, kMaxTagNameLength)));
  tag.descending = Flag(tag_line, comma + 1);
  tag.unique = Flag(tag_line, comma + 3);
  // For "NAME,T,F,EXPR" the comma is at 4, the flags at 5 and 7, and the expression starts at 9; a
  // line that ends before that gives an empty expression.
  if (comma + 5 <= tag_line.size()) tag.key_expression = std::string(tag_line.substr(comma + 5));
  tag.for_condition = std::string(for_line);
  return tag;
}

std::vector<TagDefinition> ParseIndexList(const std::vector<std::string>& lines,
                                          std::vector<std::string>* invalid) {
  std::vector<TagDefinition> tags;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    // A last tag line without a partner gets an empty FOR line instead of reading past the end.
    std::string_view for_line = i + 1 < lines.size() ? std::string_view(lines[i + 1]) : "";
    auto tag = ParseTagDefinition(lines[i], for_line);
    if (tag) {
      tags.push_back(std::move(*tag));
    } else if (invalid != nullptr) {
      // Only the tag line is reported; its FOR line is dropped along with it.
      invalid->push_back(lines[i]);
    }
  }
  return tags;
}

std::string TagLine(const TagDefinition& tag) {
  // Writes the flags at the comma offsets ParseTagDefinition reads, so the line parses again; the
  // name is upper-cased only here.
  return ascii::ToUpper(tag.name) + "," + (tag.descending ? "T" : "F") + "," +
         (tag.unique ? "T" : "F") + "," + tag.key_expression;
}

std::vector<std::string> FormatIndexList(const std::vector<TagDefinition>& tags) {
  std::vector<std::string> lines;
  for (const TagDefinition& tag : tags) {
    lines.push_back(TagLine(tag));
    lines.push_back(tag.for_condition);
  }
  return lines;
}

bool IndexListsMatch(const std::vector<std::string>& a,
                     const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!ascii::EqualIgnoringCase(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace engine
