// Pages of labels: where each label lies, how many pages a run takes, one
// page drawn, and a whole run streamed page by page onto a printer or a PDF
// (each page is drawn and handed on; nothing of it is kept).
//
// Labels are counted row by row from the top left: on a sheet of 3 columns
// label 1 is row 1 column 1, label 4 row 2 column 1. A run may start at any
// label of its first sheet (a sheet already partly used) and print each
// address several times.

#ifndef VELORIN_PRINT_LABEL_SHEET_H_
#define VELORIN_PRINT_LABEL_SHEET_H_

#include <functional>
#include <span>
#include <vector>

#include "print/block_painter.h"
#include "print/envelope_page.h"
#include "print/print_block.h"
#include "print/print_style.h"
#include "settings/print_formats.h"

class QPagedPaintDevice;
class QPainter;

namespace print {

// Space kept free inside each label, in millimetres: sheets shift a little
// in a printer, and text on a label's edge would run off it.
inline constexpr double kLabelPaddingX = 3;
inline constexpr double kLabelPaddingY = 1.5;

// Label `position` (0 for the first) of a sheet, in millimetres from the
// page's top left corner.
MillimetreRect LabelRect(const SheetFormat& sheet, int position);
// Where its block is set: the label less its padding.
MillimetreRect LabelBlockArea(const SheetFormat& sheet, int position);

// The position (0-based) of the label in `row` and `column` (both from 1);
// nothing outside the sheet.
std::optional<int> LabelPosition(const SheetFormat& sheet, int row, int column);

struct LabelRun {
  int firstPosition = 0;  // the first label used on the first sheet, 0-based
  int copies = 1;         // labels per address
};

// Pages for `addresses` addresses (0 for none).
int LabelPageCount(const SheetFormat& sheet, int addresses, const LabelRun& run);

// A label whose block was set smaller, or left out.
struct LabelNote {
  int address = 0;   // 0-based, in the order the source gave them
  int page = 0;      // 0-based
  int position = 0;  // 0-based on its page
  BlockFit fit;
};

struct LabelReport {
  int pages = 0;
  int labels = 0;  // labels drawn or left out, copies counted
  std::vector<LabelNote> shrunk;
  std::vector<LabelNote> notFitted;
  bool kixLeftOut = false;  // a KIX line was asked for but the font is missing
};

// Draws one page: blocks[i] on label firstPosition + i (labels past the
// sheet's last are not drawn). The painter's device units start at the
// page's top left corner. Returns the fit of each block drawn.
std::vector<BlockFit> DrawLabelPage(QPainter& painter, const SheetFormat& sheet,
                                    int firstPosition, std::span<const PrintBlock> blocks,
                                    const PrintStyle& style);

// Sets the device's page to the sheet's page, without margins (a QPrinter
// must print the full page, QPrinter::setFullPage).
void SetSheetPage(QPagedPaintDevice& device, const SheetFormat& sheet);

// Hands out the next address; false when there are no more.
using BlockSource = std::function<bool(PrintBlock& next)>;
// Told after each page is done, with the number of pages done so far.
using PageDone = std::function<void(int pagesDone)>;

// The whole run onto `device`: the page set up, as many pages as the
// addresses need, each drawn, finished and let go before the next. No
// addresses, no pages (and nothing written to the device).
LabelReport PrintLabels(QPagedPaintDevice& device, const SheetFormat& sheet, const LabelRun& run,
                        const BlockSource& source, const PrintStyle& style,
                        const PageDone& pageDone = {});

}  // namespace print

#endif  // VELORIN_PRINT_LABEL_SHEET_H_
