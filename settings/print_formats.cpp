/*
 * Handles label-sheet and envelope formats: the built-in lists, the user's formats in
 * formats01.ini under "Sheet NAME" and "Envelope NAME" sections, their geometry checks, and
 * readable text for each fault. ReadDefinedFormats parses each section through a SectionReader,
 * which keeps the first parse fault, and runs CheckSheet or CheckEnvelope only when parsing
 * succeeded. ReadPrintFormats merges the faultless user formats over the built-ins by
 * case-insensitive name and keeps the faults for display. WriteDefinedFormats checks every format
 * before touching the file, then replaces all format sections in one update.
 */
#include "settings/print_formats.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/ascii.h"
#include "platform/profile_file.h"

namespace {

// Rounding of decimal millimetres must not refuse a sheet that fills its page
// exactly (7 x 42.3 = 296.1 in binary is a hair more).
constexpr double kTolerance = 0.005;
// A column or row count above this is refused as TooMany.
constexpr int kMostColumnsOrRows = 50;

// Both prefixes end in a blank and are matched without regard to case by NameAfter.
constexpr std::string_view kSheetPrefix = "Sheet ";
constexpr std::string_view kEnvelopePrefix = "Envelope ";

// Marks the sheet as built in. Its parameters take the margins before the label size, unlike
// Envelope's order.
SheetFormat Sheet(const char* name, double top, double left, double width, double height,
                  double hPitch, double vPitch, int columns, int rows) {
  SheetFormat s;
  s.name = name;
  s.topMargin = top;
  s.leftMargin = left;
  s.labelWidth = width;
  s.labelHeight = height;
  s.horizontalPitch = hPitch;
  s.verticalPitch = vPitch;
  s.columns = columns;
  s.rows = rows;
  s.builtIn = true;
  return s;
}

EnvelopeFormat Envelope(const char* name, double width, double height, double left,
                        double top, double areaWidth, double areaHeight, bool window) {
  // Positional initialiser, so the arguments must follow EnvelopeFormat's field order.
  return {name, width, height, left, top, areaWidth, areaHeight, window, true};
}

std::string Number(double value) { return MillimetreText(value); }

bool SameName(std::string_view a, std::string_view b) { return ascii::EqualIgnoringCase(a, b); }

// A name must survive as part of a section line: "[Sheet NAME]".
bool StorableName(std::string_view name) {
  // A leading blank would be lost on reading, because NameAfter skips blanks after the prefix. A
  // "]" or a control character would break the section line.
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  for (const char c : name) {
    if (c == ']' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// "Sheet NAME" -> NAME when the section starts with the prefix.
std::optional<std::string> NameAfter(std::string_view section, std::string_view prefix) {
  // The section must be longer than the prefix. For example, "sheet   a4" gives "a4", while "Sheet
  // " or "Sheet   " gives nothing.
  if (section.size() <= prefix.size()) return std::nullopt;
  if (!SameName(section.substr(0, prefix.size()), prefix)) return std::nullopt;
  std::string name(section.substr(prefix.size()));
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  return name.substr(first);
}

// Reads the keys of one section into numbers, remembering the first fault.
class SectionReader {
 public:
  // problem_ is a template holding the kind and name; Fail copies it when the first fault arrives.
  SectionReader(const platform::ProfileDocument& doc, std::string section, FormatKind kind,
                std::string name)
      : doc_(doc), section_(std::move(section)) {
    problem_.kind = kind;
    problem_.name = std::move(name);
  }

  // With `whenMissing` the key is optional and a missing key returns that value without a fault.
  // Otherwise a missing key records MissingKey and yields 0. Only fixed notation is accepted:
  // "1e2" stops at "e" and fails, and "inf" or "nan" fail the finiteness test.
  double Millimetres(std::string_view key, std::optional<double> whenMissing = std::nullopt) {
    const std::optional<std::string> text = Text(key, whenMissing.has_value());
    if (!text) return whenMissing.value_or(0);
    double value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) Fail(FormatFault::NotANumber, key);
    return value;
  }
  // Always required. A leading "-" parses and is left for CheckSheet, while an out-of-range number
  // is NotANumber.
  int Count(std::string_view key) {
    const std::optional<std::string> text = Text(key, false);
    if (!text) return 0;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end) Fail(FormatFault::NotANumber, key);
    return value;
  }
  // Optional: a missing Window reads as false, and only the exact texts "0" and "1" are accepted.
  bool Flag(std::string_view key) {
    const std::optional<std::string> text = Text(key, true);
    if (!text) return false;
    if (*text != "0" && *text != "1") Fail(FormatFault::NotANumber, key);
    return *text == "1";
  }
  const std::optional<FormatProblem>& problem() const { return first_; }

 private:
  std::optional<std::string> Text(std::string_view key, bool optional) {
    std::optional<std::string> text = doc_.Value(section_, key);
    if (!text && !optional) Fail(FormatFault::MissingKey, key);
    return text;
  }
  // Only the first fault is kept, so the message names the first bad key in reading order.
  void Fail(FormatFault fault, std::string_view key) {
    if (first_) return;
    first_ = problem_;
    first_->fault = fault;
    first_->key = key;
  }

  // Held by reference, so the reader must not outlive the document it reads.
  const platform::ProfileDocument& doc_;
  std::string section_;
  FormatProblem problem_;
  std::optional<FormatProblem> first_;
};

// A format whose name matches case-insensitively replaces the known one in place, keeping its
// position in the list; otherwise it is appended. For example, a user "A4-3x7" replaces the
// built-in "a4-3x7".
template <typename Format>
void MergeInto(std::vector<Format>& all, const Format& format) {
  for (Format& known : all) {
    if (SameName(known.name, format.name)) {
      known = format;
      return;
    }
  }
  all.push_back(format);
}

// Builds FormatProblems for one format; value and limit default to 0 for faults that carry no
// numbers.
class ProblemMaker {
 public:
  ProblemMaker(FormatKind kind, const std::string& name) {
    base_.kind = kind;
    base_.name = name;
  }
  FormatProblem operator()(FormatFault fault, std::string key, double value = 0,
                           double limit = 0) const {
    FormatProblem p = base_;
    p.fault = fault;
    p.key = std::move(key);
    p.value = value;
    p.limit = limit;
    return p;
  }

 private:
  FormatProblem base_;
};

}  // namespace

std::string MillimetreText(double millimetres) {
  // Hundredths of a millimetre are more than any printer holds.
  const double rounded = std::round(millimetres * 100) / 100;
  char buffer[64];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
  // Sixty-four characters hold any shortest double; the "0" fallback covers a failed conversion.
  if (ec != std::errc()) return "0";
  std::string text(buffer, ptr);
  // A tiny negative such as -0.004 rounds to negative zero, which would print as "-0".
  return text == "-0" ? "0" : text;
}

std::string DescribeFormatProblem(const FormatProblem& p) {
  const std::string format =
      std::string(p.kind == FormatKind::Sheet ? "sheet" : "envelope") + " \"" + p.name + "\"";
  const bool sheet = p.kind == FormatKind::Sheet;
  switch (p.fault) {
    case FormatFault::BadName:
      return format + ": a name must not be empty, start or end with a blank, or hold \"]\"";
    case FormatFault::MissingKey:
      return format + " lacks " + p.key;
    case FormatFault::NotANumber:
      // The wording follows the key: Columns and Rows are whole numbers, Window is a flag, and
      // every other key is in millimetres.
      return format + ": " + p.key +
             (p.key == "Columns" || p.key == "Rows" ? " is not a whole number"
              : p.key == "Window"                   ? " is neither 0 nor 1"
                                                    : " is not a number of millimetres");
    case FormatFault::NotPositive:
      // Values go through MillimetreText, so a count of 0 shows as "0".
      return format + ": " + p.key + " must be more than 0, not " + Number(p.value);
    case FormatFault::Negative:
      return format + ": " + p.key + " must not be negative (" + Number(p.value) + ")";
    case FormatFault::TooMany:
      // For example, 60 columns read "Columns must be at most 50, not 60".
      return format + ": " + p.key + " must be at most " + Number(p.limit) + ", not " +
             Number(p.value);
    case FormatFault::LabelsOverlap:
      // The key decides the compared dimension: HorizontalPitch against the label width,
      // VerticalPitch against its height.
      return format + ": the labels overlap: " + p.key + " " + Number(p.value) +
             " mm is less than the label's " +
             (p.key == "HorizontalPitch" ? "width" : "height") + " of " + Number(p.limit) +
             " mm";
    case FormatFault::BeyondWidth:
      return format + (sheet ? ": its columns end at " : ": its address area ends at ") +
             Number(p.value) + " mm, beyond the " + (sheet ? "page" : "envelope") +
             " width of " + Number(p.limit) + " mm";
    case FormatFault::BeyondHeight:
      return format + (sheet ? ": its rows end at " : ": its address area ends at ") +
             Number(p.value) + " mm, beyond the " + (sheet ? "page" : "envelope") +
             " height of " + Number(p.limit) + " mm";
    case FormatFault::LeftEdgeTooNear:
      return format + ": its address area starts " + Number(p.value) +
             " mm from the left edge; it must start at least " + Number(p.limit) +
             " mm from it";
  }
  // Reached only for a fault value the switch does not name.
  return format + " is not valid";
}

std::optional<FormatProblem> CheckSheet(const SheetFormat& s) {
  const ProblemMaker problem(FormatKind::Sheet, s.name);
  // The name is checked first; BadName carries an empty key.
  if (!StorableName(s.name)) return problem(FormatFault::BadName, "");
  const struct {
    const char* key;
    double value;
  } positive[] = {{"PageWidth", s.pageWidth},
                  {"PageHeight", s.pageHeight},
                  {"LabelWidth", s.labelWidth},
                  {"LabelHeight", s.labelHeight}};
  for (const auto& [key, value] : positive) {
    // Written as !(value > 0) so a NaN is refused too, which value <= 0 would let through.
    if (!(value > 0)) return problem(FormatFault::NotPositive, key, value);
  }
  const struct {
    const char* key;
    double value;
  } notNegative[] = {{"TopMargin", s.topMargin},
                     {"LeftMargin", s.leftMargin},
                     {"HorizontalPitch", s.horizontalPitch},
                     {"VerticalPitch", s.verticalPitch}};
  for (const auto& [key, value] : notNegative) {
    // Margins and pitches may be zero; a zero pitch passes when there is only one column or row,
    // since the overlap checks below skip that case.
    if (value < 0) return problem(FormatFault::Negative, key, value);
  }
  for (const auto& [key, count] : {std::pair{"Columns", s.columns}, std::pair{"Rows", s.rows}}) {
    if (count < 1) return problem(FormatFault::NotPositive, key, count);
    // The limit is passed along so the message can quote it.
    if (count > kMostColumnsOrRows) {
      return problem(FormatFault::TooMany, key, count, kMostColumnsOrRows);
    }
  }
  // The tolerance lets the pitch fall a hair short of the label width from decimal rounding.
  if (s.columns > 1 && s.horizontalPitch + kTolerance < s.labelWidth) {
    return problem(FormatFault::LabelsOverlap, "HorizontalPitch", s.horizontalPitch,
                   s.labelWidth);
  }
  if (s.rows > 1 && s.verticalPitch + kTolerance < s.labelHeight) {
    return problem(FormatFault::LabelsOverlap, "VerticalPitch", s.verticalPitch,
                   s.labelHeight);
  }
  // The right edge of the last column. For a4-3x7 this is 0 + 2 * 70 + 70 = 210, exactly a 210 mm
  // page.
  const double right = s.leftMargin + (s.columns - 1) * s.horizontalPitch + s.labelWidth;
  if (right > s.pageWidth + kTolerance) {
    return problem(FormatFault::BeyondWidth, "Columns", right, s.pageWidth);
  }
  // For a4-3x7 this is 0.45 + 6 * 42.3 + 42.3 = 296.55, within a 297 mm page.
  const double bottom = s.topMargin + (s.rows - 1) * s.verticalPitch + s.labelHeight;
  if (bottom > s.pageHeight + kTolerance) {
    return problem(FormatFault::BeyondHeight, "Rows", bottom, s.pageHeight);
  }
  return std::nullopt;
}

std::optional<FormatProblem> CheckEnvelope(const EnvelopeFormat& e) {
  const ProblemMaker problem(FormatKind::Envelope, e.name);
  // Same order as CheckSheet: name, then positive sizes, then placement.
  if (!StorableName(e.name)) return problem(FormatFault::BadName, "");
  const struct {
    const char* key;
    double value;
  } positive[] = {{"Width", e.width},
                  {"Height", e.height},
                  {"AddressWidth", e.addressWidth},
                  {"AddressHeight", e.addressHeight}};
  for (const auto& [key, value] : positive) {
    if (!(value > 0)) return problem(FormatFault::NotPositive, key, value);
  }
  // Only the top needs to be non-negative; the left edge has its own minimum below.
  if (e.addressTop < 0) return problem(FormatFault::Negative, "AddressTop", e.addressTop);
  // The tolerance lets a left edge a hair below the minimum pass.
  if (e.addressLeft + kTolerance < kMinimumAddressLeft) {
    return problem(FormatFault::LeftEdgeTooNear, "AddressLeft", e.addressLeft,
                   kMinimumAddressLeft);
  }
  // For dl-window: 20 + 90 = 110 across a 220 mm width, and 50 + 45 = 95 down a 110 mm height.
  const double right = e.addressLeft + e.addressWidth;
  if (right > e.width + kTolerance) {
    return problem(FormatFault::BeyondWidth, "AddressWidth", right, e.width);
  }
  const double bottom = e.addressTop + e.addressHeight;
  if (bottom > e.height + kTolerance) {
    return problem(FormatFault::BeyondHeight, "AddressHeight", bottom, e.height);
  }
  return std::nullopt;
}

const std::vector<SheetFormat>& BuiltInSheets() {
  // A4 sheets as sold: the labels span the page's width, the rows are
  // centred on its height.
  static const std::vector<SheetFormat> sheets = {
      Sheet("a4-3x7", 0.45, 0, 70, 42.3, 70, 42.3, 3, 7),
      Sheet("a4-3x8", 0.5, 0, 70, 37, 70, 37, 3, 8),
      Sheet("a4-2x7", 15.15, 4.65, 99.1, 38.1, 101.6, 38.1, 2, 7),
      Sheet("a4-3x10", 0, 0, 70, 29.7, 70, 29.7, 3, 10),
      Sheet("a4-2x4", 0.5, 0, 105, 74, 105, 74, 2, 4),
  };
  // Built on the first call; every call returns the same vector.
  return sheets;
}

const std::vector<EnvelopeFormat>& BuiltInEnvelopes() {
  // Without a window the address stands right of the middle, clear of the
  // stamp above it and of the 15 mm strip at the bottom where the sorting
  // machines print their own code. The windows are the common European ones
  // (90 x 45 mm, 20 mm from the left), where a letter folded for that
  // envelope shows its address.
  static const std::vector<EnvelopeFormat> envelopes = {
      Envelope("dl", 220, 110, 100, 45, 100, 50, false),
      Envelope("c5", 229, 162, 105, 80, 105, 55, false),
      Envelope("c4", 324, 229, 150, 110, 140, 70, false),
      Envelope("c6-5", 229, 114, 105, 45, 105, 50, false),
      Envelope("c6", 162, 114, 70, 45, 82, 50, false),
      Envelope("dl-window", 220, 110, 20, 50, 90, 45, true),
      Envelope("c5-window", 229, 162, 20, 50, 90, 45, true),
      Envelope("c6-5-window", 229, 114, 20, 54, 90, 45, true),
  };
  // Built on the first call; every call returns the same vector.
  return envelopes;
}

const SheetFormat* PrintFormats::FindSheet(std::string_view name) const {
  for (const SheetFormat& s : sheets) {
    // Case-insensitive, first match wins. The pointer stays valid only while `sheets` is not
    // changed.
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

const EnvelopeFormat* PrintFormats::FindEnvelope(std::string_view name) const {
  for (const EnvelopeFormat& e : envelopes) {
    if (SameName(e.name, name)) return &e;
  }
  return nullptr;
}

// Finds the fault for a format of the given kind and name, so a refused format can be explained.
const FormatProblem* PrintFormats::FindProblem(FormatKind kind, std::string_view name) const {
  for (const FormatProblem& p : problems) {
    if (p.kind == kind && SameName(p.name, name)) return &p;
  }
  return nullptr;
}

std::filesystem::path FormatsFile(const SettingsFiles& files) {
  return files.folder / "formats01.ini";
}

// Sections without either prefix are skipped. Every format is kept in its list, even a faulty one,
// and `problems` marks which are faulty. Only a sheet's page size has defaults (210 by 297); every
// other length is required.
DefinedFormats ReadDefinedFormats(const SettingsFiles& files) {
  const platform::ProfileDocument doc = platform::ReadProfile(FormatsFile(files));
  DefinedFormats defined;
  for (const std::string& section : doc.SectionNames()) {
    if (std::optional<std::string> name = NameAfter(section, kSheetPrefix)) {
      SectionReader r(doc, section, FormatKind::Sheet, *name);
      SheetFormat s;
      s.name = *name;
      s.pageWidth = r.Millimetres("PageWidth", 210.0);
      s.pageHeight = r.Millimetres("PageHeight", 297.0);
      s.topMargin = r.Millimetres("TopMargin");
      s.leftMargin = r.Millimetres("LeftMargin");
      s.labelWidth = r.Millimetres("LabelWidth");
      s.labelHeight = r.Millimetres("LabelHeight");
      s.horizontalPitch = r.Millimetres("HorizontalPitch");
      s.verticalPitch = r.Millimetres("VerticalPitch");
      s.columns = r.Count("Columns");
      s.rows = r.Count("Rows");
      // A parse fault takes precedence; the geometry check runs only on cleanly parsed values, so
      // each section yields at most one problem.
      std::optional<FormatProblem> problem = r.problem();
      if (!problem) problem = CheckSheet(s);
      if (problem) defined.problems.push_back(*problem);
      defined.sheets.push_back(std::move(s));
    } else if (std::optional<std::string> name = NameAfter(section, kEnvelopePrefix)) {
      SectionReader r(doc, section, FormatKind::Envelope, *name);
      EnvelopeFormat e;
      e.name = *name;
      e.width = r.Millimetres("Width");
      e.height = r.Millimetres("Height");
      e.addressLeft = r.Millimetres("AddressLeft");
      e.addressTop = r.Millimetres("AddressTop");
      e.addressWidth = r.Millimetres("AddressWidth");
      e.addressHeight = r.Millimetres("AddressHeight");
      e.window = r.Flag("Window");
      std::optional<FormatProblem> problem = r.problem();
      if (!problem) problem = CheckEnvelope(e);
      if (problem) defined.problems.push_back(*problem);
      defined.envelopes.push_back(std::move(e));
    }
  }
  return defined;
}

PrintFormats ReadPrintFormats(const SettingsFiles& files) {
  // Starts from the built-in lists with no problems.
  PrintFormats formats{BuiltInSheets(), BuiltInEnvelopes(), {}};
  DefinedFormats defined = ReadDefinedFormats(files);
  // A name with any problem of that kind is left out, so a faulty user format never replaces a
  // built-in of the same name. It also refuses a same-named faultless format of that kind.
  const auto refused = [&](FormatKind kind, const std::string& name) {
    for (const FormatProblem& p : defined.problems) {
      if (p.kind == kind && SameName(p.name, name)) return true;
    }
    return false;
  };
  for (const SheetFormat& s : defined.sheets) {
    // A later user format with the same name replaces an earlier one, through MergeInto.
    if (!refused(FormatKind::Sheet, s.name)) MergeInto(formats.sheets, s);
  }
  for (const EnvelopeFormat& e : defined.envelopes) {
    if (!refused(FormatKind::Envelope, e.name)) MergeInto(formats.envelopes, e);
  }
  formats.problems = std::move(defined.problems);
  return formats;
}

std::optional<FormatProblem> WriteDefinedFormats(const SettingsFiles& files,
                                                 const std::vector<SheetFormat>& sheets,
                                                 const std::vector<EnvelopeFormat>& envelopes) {
  // Every format is checked before the file is opened: the first fault is returned and the file
  // stays as it was.
  for (const SheetFormat& s : sheets) {
    if (std::optional<FormatProblem> p = CheckSheet(s)) return p;
  }
  for (const EnvelopeFormat& e : envelopes) {
    if (std::optional<FormatProblem> p = CheckEnvelope(e)) return p;
  }
  platform::UpdateProfile(FormatsFile(files), [&](platform::ProfileDocument& doc, bool) {
    // Every existing sheet and envelope section is deleted, so formats absent from the lists
    // disappear. Other sections stay.
    for (const std::string& section : doc.SectionNames()) {
      if (NameAfter(section, kSheetPrefix) || NameAfter(section, kEnvelopePrefix)) {
        doc.DeleteSection(section);
      }
    }
    for (const SheetFormat& s : sheets) {
      // The name follows the prefix directly; StorableName is what makes it read back unchanged.
      const std::string section = std::string(kSheetPrefix) + s.name;
      doc.Set(section, "PageWidth", Number(s.pageWidth));
      doc.Set(section, "PageHeight", Number(s.pageHeight));
      doc.Set(section, "TopMargin", Number(s.topMargin));
      doc.Set(section, "LeftMargin", Number(s.leftMargin));
      doc.Set(section, "LabelWidth", Number(s.labelWidth));
      doc.Set(section, "LabelHeight", Number(s.labelHeight));
      doc.Set(section, "HorizontalPitch", Number(s.horizontalPitch));
      doc.Set(section, "VerticalPitch", Number(s.verticalPitch));
      // Counts are written as plain integers, and lengths through MillimetreText at hundredths.
      doc.Set(section, "Columns", std::to_string(s.columns));
      doc.Set(section, "Rows", std::to_string(s.rows));
    }
    for (const EnvelopeFormat& e : envelopes) {
      const std::string section = std::string(kEnvelopePrefix) + e.name;
      doc.Set(section, "Width", Number(e.width));
      doc.Set(section, "Height", Number(e.height));
      doc.Set(section, "AddressLeft", Number(e.addressLeft));
      doc.Set(section, "AddressTop", Number(e.addressTop));
      doc.Set(section, "AddressWidth", Number(e.addressWidth));
      doc.Set(section, "AddressHeight", Number(e.addressHeight));
      // "1" and "0" are the only texts SectionReader::Flag accepts.
      doc.Set(section, "Window", e.window ? "1" : "0");
    }
    return true;
  });
  // No value means every format passed its check and the update was made.
  return std::nullopt;
}
