/*
 * Turns raw vCard bytes into cards of parsed properties. LogicalLines joins folded lines and
 * quoted-printable soft breaks into logical lines, and ParseProperty splits each one into group,
 * name, parameters and a value converted to UTF-8. ReadVCards tracks BEGIN/END depth, so only
 * properties at the outermost level of a card are kept. The split helpers work on a property's raw
 * value: SplitRaw cuts at unescaped separators, and SplitComponents and SplitList unescape each
 * part only after the cut, so escaped separators survive it.
 */
#include "exchange/vcard_reader.h"

#include <algorithm>

#include "exchange/text_encoding.h"

namespace exchange {
namespace {

// `line` is the physical line the logical line started on, counted from 1, and is used in problem
// reports.
struct LogicalLine {
  std::string text;
  int line = 0;
};

// ASCII-only upper case: bytes above 0x7F pass unchanged, so UTF-8 text is never altered.
std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// The position of the first `wanted` outside double quotes, or npos.
size_t FindUnquoted(std::string_view text, char wanted) {
  // Each '"' flips the state, so the colon in a quoted parameter value is skipped; an unmatched
  // quote hides every later match.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (!quoted && text[i] == wanted) return i;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> SplitUnquoted(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // There is always at least one part: "" gives {""}, and "a;;b" gives "a", "", "b". The parts are
  // views into the caller's buffer.
  while (true) {
    const size_t at = FindUnquoted(text, separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

// A 2.1 line whose value is quoted-printable: its soft line breaks ('=' at
// the end) continue on the next line.
bool IsQuotedPrintableLine(std::string_view text) {
  const size_t colon = FindUnquoted(text, ':');
  if (colon == std::string_view::npos) return false;
  // Only the head before the value's colon is searched, so a value that merely contains the word
  // does not count.
  return Upper(text.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

std::vector<LogicalLine> LogicalLines(std::string_view bytes) {
  std::vector<LogicalLine> lines;
  int number = 0;
  size_t pos = 0;
  bool softBreak = false;
  // A physical line ends at CR LF, LF or a lone CR, and every physical line, empty ones included,
  // advances `number`.
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(pos, end - pos);
    pos = end;
    if (pos < bytes.size()) {
      pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    }
    ++number;
    // A soft break appends the next line whole, leading space included, while a fold drops only
    // its first space or tab. This check must come first so that a quoted-printable continuation
    // starting with a space keeps that space.
    if (!lines.empty() && softBreak) {
      lines.back().text += raw;
    } else if (!lines.empty() && !raw.empty() && (raw[0] == ' ' || raw[0] == '\t')) {
      lines.back().text += raw.substr(1);
    } else if (raw.empty()) {
      softBreak = false;
      continue;
    } else {
      lines.push_back({std::string(raw), number});
    }
    LogicalLine& last = lines.back();
    // The joined text is checked again after each append, so a chain of soft breaks keeps joining;
    // the trailing '=' is removed so the decoder never sees it.
    softBreak = !last.text.empty() && last.text.back() == '=' && IsQuotedPrintableLine(last.text);
    if (softBreak) last.text.pop_back();
  }
  return lines;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// An '=' followed by two hex digits becomes one byte ("=C3=A9" gives two bytes); any other '=' is
// kept as written.
std::string DecodeQuotedPrintable(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

// Names are compared exactly, and ParseProperty stores them upper-case. Only the first parameter
// with that name is returned.
const VCardParameter* FindParameter(const VCardProperty& property, const std::string& name) {
  for (const VCardParameter& p : property.parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// `value` must be upper-case, because each parameter value is upper-cased before the comparison.
bool HasBareValue(const VCardProperty& property, const std::string& name,
                  const std::string& value) {
  const VCardParameter* p = FindParameter(property, name);
  if (p == nullptr) return false;
  return std::any_of(p->values.begin(), p->values.end(),
                     [&](const std::string& v) { return Upper(v) == value; });
}

// The property of a logical line; false when the line has no ':'.
bool ParseProperty(std::string_view text, VCardProperty& property) {
  const size_t colon = FindUnquoted(text, ':');
  if (colon == std::string_view::npos) return false;
  const std::vector<std::string_view> head = SplitUnquoted(text.substr(0, colon), ';');
  // head always has at least one part, so head[0] exists even for ":x".
  std::string_view name = head[0];
  // "item1.ADR" gives group "item1" and name "ADR"; rfind uses the last dot.
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    property.group = Lower(name.substr(0, dot));
    name.remove_prefix(dot + 1);
  }
  property.name = Upper(Trimmed(name));
  for (size_t i = 1; i < head.size(); ++i) {
    std::string_view item = head[i];
    VCardParameter parameter;
    const size_t equals = FindUnquoted(item, '=');
    std::string_view values = item;
    // A bare item ("ADR;WORK;POSTAL") becomes its own TYPE parameter, so one property can carry
    // several TYPE parameters. The three 2.1 encodings become ENCODING instead.
    if (equals == std::string_view::npos) {
      parameter.name = "TYPE";
      // 2.1 writes the encoding and character set bare as well.
      const std::string bare = Upper(Trimmed(item));
      if (bare == "QUOTED-PRINTABLE" || bare == "BASE64" || bare == "8BIT") parameter.name = "ENCODING";
    } else {
      parameter.name = Upper(Trimmed(item.substr(0, equals)));
      values = item.substr(equals + 1);
    }
    for (std::string_view v : SplitUnquoted(values, ',')) {
      std::string value = Trimmed(v);
      // Quotes are removed after the split and empty values are dropped, so TYPE="" yields a TYPE
      // parameter with no values.
      value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
      if (!value.empty()) parameter.values.push_back(value);
    }
    property.parameters.push_back(std::move(parameter));
  }
  std::string value(text.substr(colon + 1));
  // Quoted-printable is decoded before the charset conversion, because the decoded bytes are in
  // the named set.
  if (HasBareValue(property, "ENCODING", "QUOTED-PRINTABLE")) value = DecodeQuotedPrintable(value);
  const VCardParameter* charset = FindParameter(property, "CHARSET");
  // Only the first CHARSET value counts. The listed western names convert from Windows-1252; any
  // other name, or none, goes through AnyToUtf8.
  const std::string named = charset && !charset->values.empty() ? Upper(charset->values[0]) : "";
  const bool western = named == "ISO-8859-1" || named == "WINDOWS-1252" || named == "CP1252" ||
                       named == "LATIN1" || named == "ISO-8859-15";
  property.value = western ? ToUtf8(value, Charset::Windows1252) : AnyToUtf8(value);
  return true;
}

}  // namespace

// The values of every TYPE parameter, lower-cased and in order, so HasType must be given a
// lower-case type.
std::vector<std::string> VCardProperty::Types() const {
  std::vector<std::string> types;
  for (const VCardParameter& p : parameters) {
    if (p.name != "TYPE") continue;
    for (const std::string& v : p.values) types.push_back(Lower(v));
  }
  return types;
}

bool VCardProperty::HasType(const std::string& type) const {
  const std::vector<std::string> types = Types();
  return std::find(types.begin(), types.end(), type) != types.end();
}

VCardFile ReadVCards(std::string_view bytes) {
  VCardFile file;
  int depth = 0;
  int cardCount = 0;
  VCard card;
  for (const LogicalLine& line : LogicalLines(WithoutBom(bytes))) {
    VCardProperty property;
    if (!ParseProperty(line.text, property)) continue;  // not a property: passed over
    const std::string value = Upper(Trimmed(property.value));
    if (property.name == "BEGIN" && value == "VCARD") {
      if (depth++ == 0) {
        card = VCard{};
        card.number = ++cardCount;
        card.line = line.line;
      }
      continue;
    }
    if (property.name == "END" && value == "VCARD") {
      // An END with no open card is ignored.
      if (depth == 0) continue;
      if (--depth == 0) file.cards.push_back(std::move(card));
      continue;
    }
    if (depth != 1) continue;
    // VERSION is recorded on the card and also kept as a property. BEGIN and END lines are never
    // stored.
    if (property.name == "VERSION") card.version = Trimmed(property.value);
    card.properties.push_back(std::move(property));
  }
  // Only the last card can be left open, because a new card starts only at depth 0. It is reported
  // with its number and start line and is not added to cards.
  if (depth > 0) {
    file.problems.push_back({card.number, card.line, "the card has no END:VCARD"});
  }
  return file;
}

// A backslash as the last character is kept. An unknown escape such as "\t" keeps both characters.
std::string Unescape(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    if (next == 'n' || next == 'N') text += '\n';
    else if (next == ',' || next == ';' || next == ':' || next == '\\') text += next;
    else text += '\\', text += next;
  }
  return text;
}

namespace {

std::vector<std::string> Unescaped(std::vector<std::string> parts) {
  for (std::string& part : parts) part = Unescape(part);
  return parts;
}

}  // namespace

// A backslash skips the character after it, so "a\;b;c" gives "a\;b" and "c". A trailing separator
// gives a final empty part.
std::vector<std::string> SplitRaw(std::string_view value, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\') {
      ++i;
    } else if (value[i] == separator) {
      parts.emplace_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.emplace_back(value.substr(std::min(start, value.size())));
  return parts;
}

std::vector<std::string> SplitComponents(std::string_view value) {
  // The value is split first and unescaped afterwards; unescaping first would turn "\;" into a
  // real separator.
  return Unescaped(SplitRaw(value, ';'));
}

std::vector<std::string> SplitList(std::string_view value) {
  return Unescaped(SplitRaw(value, ','));
}

}  // namespace exchange
