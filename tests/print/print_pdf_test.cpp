// Envelopes and label sheets printed to PDF and read back as a person (and
// a sorting machine) would: rendered by poppler at 600 dpi, every address
// must lie inside its window or label, nothing outside the page areas the
// format allows, the KIX bars must be the ones libzint draws for the code,
// and a block too large is set smaller and reported, never cut.

#include <gtest/gtest.h>

#include <QPdfWriter>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "print/envelope_page.h"
#include "print/kix_font.h"
#include "print/label_sheet.h"
#include "settings/print_formats.h"
#include "tests/common/scratch_dir.h"
#include "tests/fonts/kix_font_reader.h"
#include "tests/fonts/zint_kix.h"
#include "tests/output/kix_svg_reader.h"
#include "tests/print/pdf_pages.h"

namespace {

using pdf_test::InkBox;
using pdf_test::InkOutside;
using pdf_test::PixelScale;

constexpr int kDpi = 600;
const PixelScale kScale{kDpi};
// Anti-aliasing may darken a pixel just past an outline.
constexpr double kSlack = 0.1;

const print::PrintBlock kDutch{
    {"Acme Kantoorartikelen B.V.", "T.a.v. de heer J. Jansen", "Hoofdstraat 12A",
     "1234 AB  Amsterdam"},
    "1234AB12XA"};

QRect Allowed(const print::MillimetreRect& r) {
  return kScale.Rect(r.left - kSlack, r.top - kSlack, r.width + 2 * kSlack,
                     r.height + 2 * kSlack);
}

// The lowest band of rows with ink in `region`: the KIX line under a block.
QRect LowestInkBand(const QImage& image, const QRect& region) {
  const QRect ink = InkBox(image, region);
  if (ink.isEmpty()) return {};
  int top = ink.bottom();
  while (top > ink.top() &&
         !InkBox(image, QRect(ink.left(), top - 1, ink.width(), 1)).isEmpty()) {
    --top;
  }
  return QRect(QPoint(ink.left(), top), QPoint(ink.right(), ink.bottom()));
}

std::string BarsInBand(const QImage& image, const QRect& band) {
  return kix_test::BarLetters(kix_test::BarKinds(kix_test::FindBars(image.copy(band))));
}

class PrintPdfTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kix_test::LoadKixFont();  // makes the application and loads the font
    ASSERT_TRUE(print::EnsureKixFont({VELORIN_KIX_FONT}));
  }
  std::string PdfPath(const std::string& name) const { return scratch_.File(name + ".pdf"); }
  std::unique_ptr<QPdfWriter> Writer(const std::string& path) const {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setResolution(1200);
    return writer;
  }
  print::LabelReport PrintSheet(const std::string& path, const SheetFormat& sheet,
                                const std::vector<print::PrintBlock>& blocks,
                                const print::LabelRun& run, int* pagesTold = nullptr) {
    auto writer = Writer(path);
    size_t next = 0;
    return print::PrintLabels(
        *writer, sheet, run,
        [&](print::PrintBlock& block) {
          if (next == blocks.size()) return false;
          block = blocks[next++];
          return true;
        },
        print::PrintStyle{}, [&](int pages) {
          if (pagesTold) *pagesTold = pages;
        });
  }

  test_common::ScratchDir scratch_;
};

TEST_F(PrintPdfTest, EnvelopeAddressStaysInItsAreaWithBarsLibzintReads) {
  const std::string sender = "Velorin BV, Postbus 12, 1000 AA Amsterdam";
  for (const EnvelopeFormat& envelope : BuiltInEnvelopes()) {
    SCOPED_TRACE(envelope.name);
    const std::string path = PdfPath(envelope.name);
    {
      auto writer = Writer(path);
      const print::EnvelopeResult result =
          print::PrintEnvelope(*writer, envelope, kDutch, sender, print::PrintStyle{});
      EXPECT_EQ(result.address.outcome, print::FitOutcome::Fitted);
      EXPECT_TRUE(result.senderDrawn);
      EXPECT_FALSE(result.kixLeftOut);
    }
    ASSERT_EQ(pdf_test::PageCount(path), 1);
    const QImage page = pdf_test::RenderPage(path, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    // PDF pages measure whole points (and Qt's envelope sizes are rounded).
    EXPECT_NEAR(page.width(), kScale.Px(envelope.width), kScale.Px(0.5)) << "landscape";
    EXPECT_NEAR(page.height(), kScale.Px(envelope.height), kScale.Px(0.5));

    const print::MillimetreRect area = print::EnvelopeBlockArea(envelope);
    // The block keeps inside the window (or the address area), the window
    // padding included; the sender stays in its corner, above the area.
    EXPECT_GE(area.left, envelope.addressLeft + (envelope.window ? 4 : 2));
    const QRect senderStrip =
        kScale.Rect(print::kSenderInset - kSlack, print::kSenderInset - kSlack,
                    envelope.width / 2, 4);
    EXPECT_FALSE(senderStrip.intersects(Allowed(area)));
    EXPECT_EQ(InkOutside(page, {Allowed(area), senderStrip}), 0);
    EXPECT_FALSE(InkBox(page, senderStrip).isEmpty());
    const QRect ink = InkBox(page, Allowed(area));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.left(), kScale.Px(area.left), kScale.Px(0.5)) << "set at the area's left";

    const QRect band = LowestInkBand(page, Allowed(area));
    EXPECT_NEAR(band.height(), kScale.Px(output::KixGeometry::kFullHeight), kScale.Px(0.2));
    EXPECT_EQ(BarsInBand(page, band), kix_test::BarLetters(kix_test::ZintBars(kDutch.kix)));
  }
}

TEST_F(PrintPdfTest, FontsAreEmbedded) {
  const std::string path = PdfPath("fonts");
  {
    auto writer = Writer(path);
    print::PrintEnvelope(*writer, BuiltInEnvelopes()[0], kDutch, "", print::PrintStyle{});
  }
  const std::string fonts = pdf_test::Fonts(path);
  bool kixEmbedded = false;
  std::istringstream lines(fonts);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("KIX") == std::string::npos) continue;
    // name, type, encoding, then the "emb" column.
    kixEmbedded = line.find(" yes ") != std::string::npos;
  }
  EXPECT_TRUE(kixEmbedded) << fonts;
  EXPECT_NE(fonts.find("DejaVu"), std::string::npos) << fonts;
}

// Every sheet, two pages, started on row 2 column 2 of the first: each
// label's text inside its label less the padding, nothing before the start
// label, nothing between the labels or outside them.
TEST_F(PrintPdfTest, LabelsStayInTheirLabelsFromTheStartLabel) {
  for (const SheetFormat& sheet : BuiltInSheets()) {
    SCOPED_TRACE(sheet.name);
    const int perSheet = sheet.LabelsPerSheet();
    const print::LabelRun run{*print::LabelPosition(sheet, 2, 2), 1};
    const int addresses = perSheet - run.firstPosition + 3;
    const std::vector<print::PrintBlock> blocks(addresses, kDutch);
    const std::string path = PdfPath(sheet.name);
    int pagesTold = 0;
    const print::LabelReport report = PrintSheet(path, sheet, blocks, run, &pagesTold);
    EXPECT_EQ(report.pages, 2);
    EXPECT_EQ(pagesTold, 2);
    EXPECT_EQ(report.labels, addresses);
    EXPECT_TRUE(report.notFitted.empty());
    ASSERT_EQ(pdf_test::PageCount(path), print::LabelPageCount(sheet, addresses, run));

    for (int pageNumber = 1; pageNumber <= 2; ++pageNumber) {
      const QImage page = pdf_test::RenderPage(path, pageNumber, kDpi);
      ASSERT_FALSE(page.isNull());
      EXPECT_NEAR(page.width(), kScale.Px(210), kScale.Px(0.5));
      EXPECT_NEAR(page.height(), kScale.Px(297), kScale.Px(0.5));
      const int first = pageNumber == 1 ? run.firstPosition : 0;
      const int last = pageNumber == 1 ? perSheet - 1 : 2;
      std::vector<QRect> used;
      for (int position = first; position <= last; ++position) {
        used.push_back(Allowed(print::LabelBlockArea(sheet, position)));
        EXPECT_FALSE(InkBox(page, used.back()).isEmpty()) << "label " << position + 1;
      }
      EXPECT_EQ(InkOutside(page, used), 0) << "page " << pageNumber;
    }
  }
}

TEST_F(PrintPdfTest, PageCountFollowsAddressesStartAndCopies) {
  const SheetFormat& sheet = BuiltInSheets()[4];  // a4-2x4, 8 labels
  struct Case {
    int addresses, start, copies, pages;
  };
  for (const Case& c : {Case{1, 0, 1, 1}, Case{8, 0, 1, 1}, Case{8, 1, 1, 2}, Case{10, 7, 1, 3},
                        Case{5, 2, 3, 3}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.addresses << " from " << c.start << " x" << c.copies);
    const print::LabelRun run{c.start, c.copies};
    EXPECT_EQ(print::LabelPageCount(sheet, c.addresses, run), c.pages);
    const std::string path = PdfPath("count");
    const print::LabelReport report =
        PrintSheet(path, sheet, std::vector<print::PrintBlock>(c.addresses, kDutch), run);
    EXPECT_EQ(report.pages, c.pages);
    EXPECT_EQ(report.labels, c.addresses * c.copies);
    if (c.pages > 0) {
      EXPECT_EQ(pdf_test::PageCount(path), c.pages);
    }
  }
  EXPECT_EQ(print::LabelPosition(sheet, 4, 2), 7);
  EXPECT_EQ(print::LabelPosition(sheet, 5, 1), std::nullopt);
  EXPECT_EQ(print::LabelPosition(sheet, 1, 3), std::nullopt);
}

// Eight lines with a long organization name on the smallest label: set
// smaller, reported, every line whole. A block that cannot fit even at the
// smallest size is left out and reported, and its neighbours still print.
TEST_F(PrintPdfTest, LargeBlockIsShrunkAndReportedNeverCut) {
  const SheetFormat& smallest = BuiltInSheets()[3];  // a4-3x10, 70 x 29.7 mm
  const print::PrintBlock eight{{"Internationale Vereniging voor Kantoorbenodigdheden",
                                 "en Administratieve Dienstverlening Nederland",
                                 "Afdeling Inkoop en Logistiek",
                                 "T.a.v. de heer prof. dr. J.P.M. van den Berg",
                                 "Hoofdstraat 123-125", "1234 AB  Amsterdam", "Postbus 4567",
                                 "Nederland"},
                                {}};
  print::PrintBlock tooMany;
  tooMany.lines.assign(16, "Regel");
  const std::string path = PdfPath("shrunk");
  const print::LabelReport report =
      PrintSheet(path, smallest, {kDutch, eight, tooMany, kDutch}, print::LabelRun{});

  ASSERT_EQ(report.shrunk.size(), 1u);
  EXPECT_EQ(report.shrunk[0].address, 1);
  EXPECT_EQ(report.shrunk[0].position, 1);
  EXPECT_LT(report.shrunk[0].fit.pointSize, 10);
  EXPECT_GE(report.shrunk[0].fit.pointSize, print::PrintStyle{}.minimumPointSize);
  ASSERT_EQ(report.notFitted.size(), 1u);
  EXPECT_EQ(report.notFitted[0].address, 2);
  EXPECT_EQ(report.notFitted[0].fit.outcome, print::FitOutcome::DidNotFit);

  // Text extraction joins runs of blanks.
  const auto words = [](const std::string& text) {
    std::string joined;
    for (const char c : text) {
      const char d = c == '\n' ? ' ' : c;
      if (d != ' ' || (!joined.empty() && joined.back() != ' ')) joined += d;
    }
    return joined;
  };
  const std::string text = words(pdf_test::Text(path));
  for (const std::string& line : eight.lines) {
    EXPECT_NE(text.find(words(line)), std::string::npos) << "whole: " << line;
  }
  EXPECT_EQ(text.find("Regel"), std::string::npos) << "left out, not cut";

  const QImage page = pdf_test::RenderPage(path, 1, kDpi);
  const std::vector<QRect> areas = {Allowed(print::LabelBlockArea(smallest, 0)),
                                    Allowed(print::LabelBlockArea(smallest, 1)),
                                    Allowed(print::LabelBlockArea(smallest, 3))};
  EXPECT_EQ(InkOutside(page, areas), 0);
  for (const QRect& area : areas) EXPECT_FALSE(InkBox(page, area).isEmpty());
}

}  // namespace
