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

#include <optional>
#include <span>
#include <vector>

#include "print/block_painter.h"
#include "print/print_block.h"
#include "print/print_job.h"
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

// Pages for `addresses` addresses (0 for none).
int LabelPageCount(const SheetFormat& sheet, int addresses, const LabelRun& run);

// Draws one page: blocks[i] on label firstPosition + i (labels past the
// sheet's last are not drawn). The painter's device units start at the
// page's top left corner. Returns the fit of each block drawn.
std::vector<BlockFit> DrawLabelPage(QPainter& painter, const SheetFormat& sheet,
                                    int firstPosition, std::span<const PrintBlock> blocks,
                                    const PrintStyle& style);

// Sets the device's page to the sheet's page, without margins (a QPrinter
// must print the full page, QPrinter::setFullPage).
void SetSheetPage(QPagedPaintDevice& device, const SheetFormat& sheet);

// The whole run onto `device`: the page set up, as many pages as the
// addresses need, each drawn, finished and let go before the next. No
// addresses, no pages (and nothing written to the device).
LabelReport PrintLabels(QPagedPaintDevice& device, const SheetFormat& sheet, const LabelRun& run,
                        const BlockSource& source, const PrintStyle& style,
                        const PageDone& pageDone = {});

}  // namespace print

#endif  // VELORIN_PRINT_LABEL_SHEET_H_
