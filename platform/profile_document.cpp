/*
 * Holds a settings text as a list of lines, each keeping its own ending, so Text() gives back the
 * input unchanged except where Set or a delete changed it. Lookups take the first header whose
 * trimmed name matches in any letter case, then the first matching key before the next header. Set
 * replaces a value in place, adds a key after the section's last key, or appends a new section;
 * added lines use the input's first line ending.
 */
#include "platform/profile_document.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "base/ascii.h"

namespace platform {

namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The blanks exclude '\n', which Parse has already split off; an all-blank text becomes empty.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// "[name]" -> name (trimmed); a header without ']' runs to the end of line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const size_t close = line.find(']');
  // So "[ Data ] ; note" gives "Data", and "[Data" also gives "Data".
  if (close != std::string_view::npos) line = line.substr(0, close);
  return Trim(line);
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
  size_t valueStart;  // offset of the value's first byte after '='
};

// Comment lines and headers are never keys; the first '=' splits the line, so "a = b=c" gives key
// "a" and value " b=c", and valueStart counts from the untrimmed line.
std::optional<KeyLine> KeyOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
    return std::nullopt;
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trim(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, line.substr(eq + 1), eq + 1};
}

// Quotes are removed only as a matching pair around the trimmed value: 'x' gives x, while 'x"
// keeps both quotes.
std::string CleanValue(std::string_view raw) {
  std::string_view v = Trim(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') &&
      v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
  return ascii::EqualIgnoringCase(a, b);
}

// The '+' is dropped because from_chars refuses it; "+-5" is refused rather than read as -5, as
// are trailing text and values outside int32.
std::optional<int> ParseProfileInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

ProfileDocument ProfileDocument::Parse(std::string_view text) {
  ProfileDocument doc;
  // A leading byte order mark is held apart, so it neither joins the first key or header nor is
  // lost by Text().
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    doc.bom_ = std::string(kUtf8Bom);
    text.remove_prefix(kUtf8Bom.size());
  }
  bool newlineKnown = false;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    Line line;
    // The last piece, with no '\n', keeps an empty end, which EnsureLastLineEnded fills before a
    // line is added after it.
    if (nl == std::string_view::npos) {
      line.text = std::string(text);
      text = {};
    } else {
      std::string_view content = text.substr(0, nl);
      // Only a '\r' right before '\n' counts as part of the ending; a '\r' anywhere else stays in
      // the text.
      if (!content.empty() && content.back() == '\r') {
        content.remove_suffix(1);
        line.end = "\r\n";
      } else {
        line.end = "\n";
      }
      line.text = std::string(content);
      text.remove_prefix(nl + 1);
      // Added lines use the first ending found; a text with no '\n' leaves newline_ at its initial
      // value.
      if (!newlineKnown) {
        doc.newline_ = line.end;
        newlineKnown = true;
      }
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

std::string ProfileDocument::Text() const {
  std::string out = bom_;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.end;
  }
  return out;
}

std::optional<ProfileDocument::Range> ProfileDocument::FindSection(
    std::string_view section) const {
  const std::string_view wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionOf(lines_[i].text);
    if (!name || !ProfileNamesEqual(*name, wanted)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && !SectionOf(lines_[end].text)) ++end;
    return Range{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileDocument::FindKey(const Range& range,
                                               std::string_view key) const {
  const std::string_view wanted = Trim(key);
  for (size_t i = range.begin; i < range.end; ++i) {
    const auto k = KeyOf(lines_[i].text);
    // When a section repeats a key, the first line wins here, while DeleteKey removes every copy.
    if (k && ProfileNamesEqual(k->key, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileDocument::Value(std::string_view section,
                                                  std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto index = FindKey(*range, key);
  if (!index) return std::nullopt;
  return CleanValue(KeyOf(lines_[*index].text)->value);
}

bool ProfileDocument::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::vector<std::string> ProfileDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    const auto name = SectionOf(line.text);
    if (!name) continue;
    bool seen = false;
    // A name repeated in another letter case is listed once, spelled as it first appears.
    for (const std::string& n : names) seen = seen || ProfileNamesEqual(n, *name);
    if (!seen) names.emplace_back(*name);
  }
  return names;
}

std::vector<std::string> ProfileDocument::SectionKeys(
    std::string_view section) const {
  std::vector<std::string> keys;
  const auto range = FindSection(section);
  if (!range) return keys;
  for (size_t i = range->begin; i < range->end; ++i) {
    const auto k = KeyOf(lines_[i].text);
    if (!k) continue;
    bool seen = false;
    for (const std::string& n : keys) seen = seen || ProfileNamesEqual(n, k->key);
    if (!seen) keys.emplace_back(k->key);
  }
  return keys;
}

std::string ProfileDocument::CheckStorable(std::string_view section,
                                           std::string_view key,
                                           std::string_view value) {
  // These rules make the written line read back as the same section, key and value: a ']' would
  // end the header early, an '=' would shift the key's end, and a leading '[' or ';' would make a
  // header or a comment.
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos)
    return "section name contains a line break or ']'";
  const std::string_view k = Trim(key);
  if (k.empty()) return "empty key";
  if (HasLineBreak(key) || key.find('=') != std::string_view::npos ||
      k.front() == '[' || k.front() == ';')
    return "key contains a line break or '=', or starts with '[' or ';'";
  if (HasLineBreak(value)) return "value contains a line break";
  return {};
}

void ProfileDocument::EnsureLastLineEnded() {
  if (!lines_.empty() && lines_.back().end.empty()) {
    lines_.back().end = newline_;
  }
}

void ProfileDocument::Set(std::string_view section, std::string_view key,
                          std::string_view value) {
  const std::string problem = CheckStorable(section, key, value);
  if (!problem.empty()) throw std::invalid_argument(problem);

  const auto range = FindSection(section);
  if (!range) {
    EnsureLastLineEnded();
    // With no such section, the header and the key are appended at the end; the former last line
    // first gets an ending so that the header starts its own line.
    lines_.push_back({"[" + std::string(section) + "]", newline_});
    lines_.push_back({std::string(key) + "=" + std::string(value), newline_});
    return;
  }
  if (const auto index = FindKey(*range, key)) {
    // Keep the key exactly as the file spells it; replace only the value.
    Line& line = lines_[*index];
    // Text up to and including '=' is kept, so " Key = old" becomes " Key =new": the space after
    // '=' goes with the old value.
    const size_t valueStart = KeyOf(line.text)->valueStart;
    line.text = line.text.substr(0, valueStart) + std::string(value);
    return;
  }
  // After the last key of the section; blank lines and comments that follow
  // it usually belong to the next section.
  size_t insertAt = range->begin;
  // With no key in the section, insertAt stays at begin, directly under the header.
  for (size_t i = range->begin; i < range->end; ++i) {
    if (KeyOf(lines_[i].text)) insertAt = i + 1;
  }
  if (insertAt == lines_.size()) EnsureLastLineEnded();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                Line{std::string(key) + "=" + std::string(value), newline_});
}

bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  const auto range = FindSection(section);
  if (!range) return false;
  const std::string_view wanted = Trim(key);
  bool deleted = false;
  size_t end = range->end;
  // end shrinks with each erase so the loop stays inside the section, and i stays put to check the
  // line that moved up.
  for (size_t i = range->begin; i < end;) {
    const auto k = KeyOf(lines_[i].text);
    if (k && ProfileNamesEqual(k->key, wanted)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
      deleted = true;
    } else {
      ++i;
    }
  }
  return deleted;
}

bool ProfileDocument::DeleteSection(std::string_view section) {
  bool deleted = false;
  // Each pass removes the first matching section with its lines up to the next header; searching
  // again also removes later sections of the same name.
  while (const auto range = FindSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
    deleted = true;
  }
  return deleted;
}

}  // namespace platform
