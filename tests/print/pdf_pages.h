// PDFs read back with poppler's tools, as a person or another program
// would see them: pages rendered to pixels (pdftoppm), the page count
// (pdfinfo), the fonts (pdffonts) and the text (pdftotext).

#ifndef VELORIN_TESTS_PRINT_PDF_PAGES_H_
#define VELORIN_TESTS_PRINT_PDF_PAGES_H_

#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace pdf_test {

// Page `page` (from 1) in grey at `dpi`; a null image when it fails.
QImage RenderPage(const std::string& pdf, int page, int dpi);

int PageCount(const std::string& pdf);
std::string Fonts(const std::string& pdf);
std::string Text(const std::string& pdf);
// The text in the order it was drawn (pdftotext -raw).
std::string DrawnText(const std::string& pdf);

// The output of a shell command (its exit status ignored).
std::string CommandOutput(const std::string& command);

// Pixels of a rendering and millimetres on its page.
struct PixelScale {
  int dpi;
  double Px(double millimetres) const { return millimetres * dpi / 25.4; }
  QRect Rect(double left, double top, double width, double height) const;
};

// The bounding box of the ink (pixels darker than mid-grey) inside
// `region`; an empty rectangle when there is none.
QRect InkBox(const QImage& image, const QRect& region);

// Ink pixels in `image` that lie in none of `allowed`.
int InkOutside(const QImage& image, const std::vector<QRect>& allowed);

}  // namespace pdf_test

#endif  // VELORIN_TESTS_PRINT_PDF_PAGES_H_
