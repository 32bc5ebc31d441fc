// The envelope and label-sheet formats that addresses are printed on.
//
// A set of formats is built in; an administrator adds more, or replaces a
// built-in one by giving it the same name, in formats01.ini beside
// system01.ini:
//
//   [Sheet a4-4x12]                [Envelope ea5-window]
//   PageWidth=210                  Width=220
//   PageHeight=297                 Height=156
//   TopMargin=13.5                 AddressLeft=20
//   LeftMargin=4.7                 AddressTop=50
//   LabelWidth=48.5                AddressWidth=90
//   LabelHeight=22.5               AddressHeight=45
//   HorizontalPitch=50.5           Window=1
//   VerticalPitch=22.5
//   Columns=4
//   Rows=12
//
// Sizes are millimetres with a decimal point. Envelopes are described as
// printed, in landscape: Width is the long side. A format that is damaged or
// does not fit is refused with a FormatProblem and the others stay usable.

#ifndef VELORIN_SETTINGS_PRINT_FORMATS_H_
#define VELORIN_SETTINGS_PRINT_FORMATS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_files.h"

// A sheet of equal labels in columns and rows; labels are counted row by
// row from the top left.
struct SheetFormat {
  std::string name;
  double pageWidth = 210;
  double pageHeight = 297;
  double topMargin = 0;   // page edge to the first row's top edge
  double leftMargin = 0;  // page edge to the first column's left edge
  double labelWidth = 0;
  double labelHeight = 0;
  double horizontalPitch = 0;  // left edge to left edge of two columns
  double verticalPitch = 0;    // top edge to top edge of two rows
  int columns = 1;
  int rows = 1;
  bool builtIn = false;

  int LabelsPerSheet() const { return columns * rows; }
};

// An envelope and the area its address block is printed in. With a window
// the area is the window: the block and its quiet zone stay inside it.
struct EnvelopeFormat {
  std::string name;
  double width = 0;  // the long side, printed in landscape
  double height = 0;
  double addressLeft = 0;
  double addressTop = 0;
  double addressWidth = 0;
  double addressHeight = 0;
  bool window = false;
  bool builtIn = false;
};

// The address area's left edge keeps this distance from the envelope's
// left edge, where the postal sorting machines read no address.
inline constexpr double kMinimumAddressLeft = 20;

// Why a format was refused.
enum class FormatFault {
  BadName,         // empty, blanks around it, or a character a section line cannot hold
  MissingKey,      // `key` is not in the file
  NotANumber,      // `key` holds no number of millimetres (or no whole count)
  NotPositive,     // `key` must be above 0 (`value`)
  Negative,        // `key` must be 0 or more (`value`)
  TooMany,         // `key` (Columns or Rows) above `limit`
  LabelsOverlap,   // the pitch `key` (`value`) is below the label's size `limit`
  BeyondWidth,     // the labels or the area end at `value`, beyond `limit`
  BeyondHeight,    // likewise downwards
  LeftEdgeTooNear, // the address area starts at `value`, under `limit`
};

enum class FormatKind { Sheet, Envelope };

struct FormatProblem {
  FormatKind kind = FormatKind::Sheet;
  std::string name;
  FormatFault fault = FormatFault::MissingKey;
  std::string key;  // the key concerned, where there is one
  double value = 0;
  double limit = 0;
};

// The problem in English, naming the format and what does not fit, e.g.
// `sheet "a4-3x9": its 9 rows end at 310.6 mm, beyond the page height of
// 297 mm`. velorin-db shows it; the windows word it from the fields.
std::string DescribeFormatProblem(const FormatProblem& problem);

// Whether the format is sound and fits; the first problem found.
std::optional<FormatProblem> CheckSheet(const SheetFormat& sheet);
std::optional<FormatProblem> CheckEnvelope(const EnvelopeFormat& envelope);

// The formats built in (`builtIn` set): sheets a4-3x7, a4-3x8, a4-2x7,
// a4-3x10, a4-2x4; envelopes dl, c5, c4, c6-5, c6, dl-window, c5-window,
// c6-5-window.
const std::vector<SheetFormat>& BuiltInSheets();
const std::vector<EnvelopeFormat>& BuiltInEnvelopes();

// The built-in formats merged with those of formats01.ini: a file's format
// with a built-in name replaces it in place, the others follow in file
// order. Names match without regard to ASCII case.
struct PrintFormats {
  std::vector<SheetFormat> sheets;
  std::vector<EnvelopeFormat> envelopes;
  // The file's formats that were refused (they are left out above).
  std::vector<FormatProblem> problems;

  const SheetFormat* FindSheet(std::string_view name) const;
  const EnvelopeFormat* FindEnvelope(std::string_view name) const;
  // The problem of a refused format of that name, so that a request for it
  // can say why it is missing.
  const FormatProblem* FindProblem(FormatKind kind, std::string_view name) const;
};

// formats01.ini beside system01.ini.
std::filesystem::path FormatsFile(const SettingsFiles& files);

// Reads formats01.ini (a missing file holds no formats) and merges.
PrintFormats ReadPrintFormats(const SettingsFiles& files);

// Only the formats the file defines, valid or not, with the problems of the
// invalid ones: what the configuration tool edits.
struct DefinedFormats {
  std::vector<SheetFormat> sheets;
  std::vector<EnvelopeFormat> envelopes;
  std::vector<FormatProblem> problems;
};
DefinedFormats ReadDefinedFormats(const SettingsFiles& files);

// Replaces every [Sheet ...] and [Envelope ...] section of formats01.ini with
// the given formats (other sections stay), in one atomic rewrite. Nothing is
// written when one of them is refused: the problem is returned. Throws
// platform::ProfileWriteError when the file cannot be written.
std::optional<FormatProblem> WriteDefinedFormats(
    const SettingsFiles& files, const std::vector<SheetFormat>& sheets,
    const std::vector<EnvelopeFormat>& envelopes);

// A size as the file stores it: the shortest decimal text ("42.3", "210").
std::string MillimetreText(double millimetres);

#endif  // VELORIN_SETTINGS_PRINT_FORMATS_H_
