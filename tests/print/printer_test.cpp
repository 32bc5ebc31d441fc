// The same drawing through QPrinter, as the print dialog hands it to CUPS:
// here the printer writes its PDF itself, which is read back like the
// others. The printer must print the full page for the positions to hold.

#include <gtest/gtest.h>

#include <QPrinter>

#include <string>
#include <vector>

#include "print/envelope_page.h"
#include "print/kix_font.h"
#include "print/label_sheet.h"
#include "tests/common/scratch_dir.h"
#include "tests/fonts/kix_font_reader.h"
#include "tests/print/pdf_pages.h"

namespace {

// At 150 dpi one pixel is 25.4 / 150 ≈ 0.17 mm.
const pdf_test::PixelScale kScale{150};
const print::PrintBlock kBlock{{"Acme B.V.", "Hoofdstraat 12A", "1234 AB  Amsterdam"},
                               "1234AB12XA"};

// Pads each side by 0.2 mm, about 1.2 px at 150 dpi, so anti-aliased edge pixels do not count as
// outside.
QRect Allowed(const print::MillimetreRect& r) {
  return kScale.Rect(r.left - 0.2, r.top - 0.2, r.width + 0.4, r.height + 0.4);
}

class PrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kix_test::LoadKixFont();
    ASSERT_TRUE(print::EnsureKixFont({VELORIN_KIX_FONT}));
  }
  // setFullPage(true) puts the origin at the paper corner instead of the printable-area margin, so
  // drawing lands at the same millimetres as in the PDF tests.
  void PointAt(QPrinter& printer, const std::string& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setFullPage(true);
  }
  test_common::ScratchDir scratch_;
};

TEST_F(PrinterTest, LabelsAndEnvelopesPrintWhereThePdfHasThem) {
  const SheetFormat& sheet = BuiltInSheets()[4];  // a4-2x4
  const std::string labels = scratch_.File("labels.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    PointAt(printer, labels);
    int left = 7;
    // The run starts at position 6 with one copy. On this 8-label sheet, seven blocks fill
    // positions 6 and 7 on the first page and five on the second, hence two pages.
    const print::LabelReport report = print::PrintLabels(
        printer, sheet, {6, 1},
        [&](print::PrintBlock& block) {
          block = kBlock;
          // left-- > 0 gives true seven times, for left = 7 down to 1, then false; block is
          // assigned even on the call that returns false.
          return left-- > 0;
        },
        print::PrintStyle{});
    EXPECT_EQ(report.pages, 2);
  }
  ASSERT_EQ(pdf_test::PageCount(labels), 2);
  const QImage first = pdf_test::RenderPage(labels, 1, kScale.dpi);
  // Only labels 6 and 7 may hold ink on the first page, so nothing is drawn before the start
  // position.
  EXPECT_EQ(pdf_test::InkOutside(first, {Allowed(print::LabelBlockArea(sheet, 6)),
                                         Allowed(print::LabelBlockArea(sheet, 7))}),
            0);
  EXPECT_FALSE(pdf_test::InkBox(first, Allowed(print::LabelBlockArea(sheet, 6))).isEmpty());

  const EnvelopeFormat& envelope = BuiltInEnvelopes()[5];  // dl-window
  const std::string path = scratch_.File("envelope.pdf");
  {
    QPrinter printer(QPrinter::HighResolution);
    PointAt(printer, path);
    print::PrintEnvelope(printer, envelope, kBlock, "", print::PrintStyle{});
  }
  const QImage page = pdf_test::RenderPage(path, 1, kScale.dpi);
  // The width is compared with the envelope's width, so the page must come out in landscape.
  EXPECT_NEAR(page.width(), kScale.Px(envelope.width), kScale.Px(0.5)) << "landscape";
  const print::MillimetreRect area = print::EnvelopeBlockArea(envelope);
  EXPECT_EQ(pdf_test::InkOutside(page, {Allowed(area)}), 0);
  EXPECT_FALSE(pdf_test::InkBox(page, Allowed(area)).isEmpty());
}

}  // namespace
