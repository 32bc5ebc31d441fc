/*
 * Computes label geometry on a sheet and streams whole label runs onto a paged device. LabelRect
 * and LabelBlockArea turn a 0-based position into millimetres. PrintLabels pulls blocks from the
 * source one at a time and repeats each one for its copies. It fills a page from the starting
 * position, draws it through the shared BlockPainter, and records shrunk or unfitted labels. It
 * then starts a new page at position 0 only while blocks remain. LabelPageCount predicts the same
 * page count from the number of addresses.
 */
#include "print/label_sheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace print {

MillimetreRect LabelRect(const SheetFormat& sheet, int position) {
  // With 3 columns, position 4 is row 1, column 1 (0-based), which is the fifth label.
  const int row = position / sheet.columns;
  const int column = position % sheet.columns;
  return {sheet.leftMargin + column * sheet.horizontalPitch,
          sheet.topMargin + row * sheet.verticalPitch, sheet.labelWidth, sheet.labelHeight};
}

MillimetreRect LabelBlockArea(const SheetFormat& sheet, int position) {
  const MillimetreRect label = LabelRect(sheet, position);
  // Padding is capped at a quarter of the label. A 4 mm tall label gets 1 mm instead of 1.5 mm,
  // which leaves half its height for text.
  const double padX = std::min(kLabelPaddingX, label.width / 4);
  const double padY = std::min(kLabelPaddingY, label.height / 4);
  return {label.left + padX, label.top + padY, label.width - 2 * padX,
          label.height - 2 * padY};
}

std::optional<int> LabelPosition(const SheetFormat& sheet, int row, int column) {
  if (row < 1 || row > sheet.rows || column < 1 || column > sheet.columns) return std::nullopt;
  return (row - 1) * sheet.columns + (column - 1);
}

int LabelPageCount(const SheetFormat& sheet, int addresses, const LabelRun& run) {
  if (addresses <= 0 || run.copies <= 0) return 0;
  // The 64-bit math guards against overflow of addresses times copies. A sheet with no labels
  // counts as one, which avoids dividing by zero.
  const long long perSheet = std::max(1, sheet.LabelsPerSheet());
  const long long used = run.firstPosition + static_cast<long long>(addresses) * run.copies;
  // With 24 labels per sheet, start 20, 10 addresses and 2 copies, 40 labels are used, which
  // rounds up to 2 pages.
  return static_cast<int>((used + perSheet - 1) / perSheet);
}

namespace {

std::vector<BlockFit> DrawBlocks(QPainter& painter, BlockPainter& blocks,
                                 const SheetFormat& sheet, int firstPosition,
                                 std::span<const PrintBlock> page) {
  const DeviceUnits mm(*painter.device());
  std::vector<BlockFit> fits;
  for (size_t i = 0; i < page.size(); ++i) {
    const int position = firstPosition + static_cast<int>(i);
    // Blocks past the sheet's last label are dropped, so the result can be shorter than the page.
    if (position >= sheet.LabelsPerSheet()) break;
    const MillimetreRect a = LabelBlockArea(sheet, position);
    fits.push_back(blocks.Draw(painter, page[i], mm.Rect(a.left, a.top, a.width, a.height),
                               VerticalPlacement::Centre));
  }
  return fits;
}

}  // namespace

std::vector<BlockFit> DrawLabelPage(QPainter& painter, const SheetFormat& sheet,
                                    int firstPosition, std::span<const PrintBlock> blocks,
                                    const PrintStyle& style) {
  BlockPainter painterOfBlocks(*painter.device(), style);
  return DrawBlocks(painter, painterOfBlocks, sheet, firstPosition, blocks);
}

void SetSheetPage(QPagedPaintDevice& device, const SheetFormat& sheet) {
  const double shortSide = std::min(sheet.pageWidth, sheet.pageHeight);
  const double longSide = std::max(sheet.pageWidth, sheet.pageHeight);
  const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyMatch);
  // A square page counts as portrait.
  const QPageLayout::Orientation orientation = sheet.pageWidth > sheet.pageHeight
                                                   ? QPageLayout::Landscape
                                                   : QPageLayout::Portrait;
  device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
}

LabelReport PrintLabels(QPagedPaintDevice& device, const SheetFormat& sheet, const LabelRun& run,
                        const BlockSource& source, const PrintStyle& style,
                        const PageDone& pageDone) {
  LabelReport report;
  const int perSheet = sheet.LabelsPerSheet();
  // Copies below 1 still print each address once, unlike LabelPageCount, which gives 0 pages for
  // them.
  const int copies = std::max(1, run.copies);
  // A starting position off the sheet is clamped onto its last label.
  int position = std::clamp(run.firstPosition, 0, std::max(0, perSheet - 1));

  PrintBlock next;
  bool more = source(next);
  // Returning before SetSheetPage and before the painter opens means an empty run writes nothing
  // to the device.
  if (!more || perSheet <= 0) return report;

  SetSheetPage(device, sheet);
  QPainter painter(&device);
  BlockPainter blocks(device, style);
  int address = 0;
  int copiesLeft = copies;
  // One page's labels: at most a sheet of blocks, let go when it is drawn.
  std::vector<PrintBlock> page;
  std::vector<int> pageAddresses;
  page.reserve(perSheet);
  while (more) {
    const int pagePosition = position;
    page.clear();
    pageAddresses.clear();
    // Each block is repeated until its copies run out, and only then is the next one read. With 2
    // copies, address 0 fills positions 0 and 1.
    while (more && position < perSheet) {
      page.push_back(next);
      pageAddresses.push_back(address);
      ++position;
      if (--copiesLeft == 0) {
        copiesLeft = copies;
        ++address;
        more = source(next);
      }
    }
    const std::vector<BlockFit> fits = DrawBlocks(painter, blocks, sheet, pagePosition, page);
    for (size_t i = 0; i < fits.size(); ++i) {
      // The note holds the address index, the 0-based page index (before the increment below) and
      // the label's position on the page.
      const LabelNote note{pageAddresses[i], report.pages, pagePosition + static_cast<int>(i),
                           fits[i]};
      if (fits[i].outcome == FitOutcome::Shrunk) report.shrunk.push_back(note);
      if (fits[i].outcome == FitOutcome::DidNotFit) report.notFitted.push_back(note);
      if (!page[i].kix.empty() && !blocks.kixAvailable()) report.kixLeftOut = true;
    }
    report.labels += static_cast<int>(fits.size());
    ++report.pages;
    // The callback receives the number of pages finished so far, starting at 1.
    if (pageDone) pageDone(report.pages);
    if (more) {
      // A new page is opened only when another block is waiting, so no trailing blank page is
      // produced.
      device.newPage();
      position = 0;
    }
  }
  painter.end();
  return report;
}

}  // namespace print
