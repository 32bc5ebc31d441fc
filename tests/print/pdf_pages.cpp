/*
 * Runs poppler's command-line tools through a shell pipe and turns their output into values the
 * print tests compare. RenderPage has pdftoppm write one page as a PGM file beside the PDF, loads
 * it into a QImage, then deletes it. PixelScale turns millimetres on the page into pixel
 * rectangles. InkBox and InkOutside then look for dark pixels in those areas, reading one byte per
 * pixel, so they need the Grayscale8 image RenderPage returns.
 */
#include "tests/print/pdf_pages.h"

#include <QImageReader>

#include <stdio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace pdf_test {

namespace {

// Grey levels below 128 count as ink (0 is black, 255 white).
constexpr int kDark = 128;

// Single-quotes text for the shell. A quote inside the text closes the quotes, adds an escaped
// quote and reopens them: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // When popen fails the caller gets empty output, the same as a tool that printed nothing.
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = ::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  ::pclose(pipe);
  return output;
}

QImage RenderPage(const std::string& pdf, int page, int dpi) {
  // With -singlefile, pdftoppm writes prefix.pgm with no page-number suffix, which is the name
  // loaded below.
  const std::string prefix = pdf + ".page" + std::to_string(page);
  CommandOutput("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                " -l " + std::to_string(page) + " -singlefile " + Quoted(pdf) + " " +
                Quoted(prefix) + " 2>&1");
  // A page at 600 dpi is larger than Qt reads by default.
  QImageReader::setAllocationLimit(1024);
  QImage image(QString::fromStdString(prefix + ".pgm"));
  std::error_code ec;
  // The error_code form never throws, so a render that wrote no file just gives a null image.
  std::filesystem::remove(prefix + ".pgm", ec);
  return image.convertToFormat(QImage::Format_Grayscale8);
}

int PageCount(const std::string& pdf) {
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf) + " 2>&1");
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  // Six is the length of "Pages:", and atoi skips the blanks after it. When no such line exists (a
  // missing tool or unreadable PDF) the result is -1.
  return std::atoi(info.c_str() + at + 6);
}

std::string Fonts(const std::string& pdf) {
  return CommandOutput("pdffonts " + Quoted(pdf) + " 2>&1");
}

std::string Text(const std::string& pdf) {
  return CommandOutput("pdftotext -enc UTF-8 " + Quoted(pdf) + " - 2>&1");
}

std::string DrawnText(const std::string& pdf) {
  return CommandOutput("pdftotext -raw -enc UTF-8 " + Quoted(pdf) + " - 2>&1");
}

// Floors the top-left corner and ceils the bottom-right, minus one because QRect corners are
// inclusive, so every pixel the area touches is covered. At 600 dpi, 10 mm is 236.22 px, so left
// is 236, and 20 mm is 472.44 px, so right is 473 - 1 = 472.
QRect PixelScale::Rect(double left, double top, double width, double height) const {
  const int x = static_cast<int>(std::floor(Px(left)));
  const int y = static_cast<int>(std::floor(Px(top)));
  return QRect(QPoint(x, y), QPoint(static_cast<int>(std::ceil(Px(left + width))) - 1,
                                    static_cast<int>(std::ceil(Px(top + height))) - 1));
}

QRect InkBox(const QImage& image, const QRect& region) {
  // Clipping keeps the scanline reads inside the image.
  const QRect r = region.intersected(image.rect());
  // The bounds start inverted so the first ink pixel sets all four. If none is found, right stays
  // below left and the result is empty.
  int left = r.right() + 1, right = r.left() - 1, top = r.bottom() + 1, bottom = r.top() - 1;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = r.left(); x <= r.right(); ++x) {
      if (row[x] >= kDark) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return QRect();
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

int InkOutside(const QImage& image, const std::vector<QRect>& allowed) {
  const int width = image.width();
  // One byte per pixel, row-major, set to 1 where any allowed rectangle covers it; overlapping
  // rectangles do no harm.
  std::vector<unsigned char> mask(static_cast<size_t>(width) * image.height(), 0);
  for (const QRect& r : allowed) {
    // Clipping keeps the mask writes inside the image.
    const QRect c = r.intersected(image.rect());
    for (int y = c.top(); y <= c.bottom(); ++y) {
      std::fill_n(mask.begin() + static_cast<size_t>(y) * width + c.left(), c.width(), 1);
    }
  }
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    const unsigned char* allowedRow = mask.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (row[x] < kDark && !allowedRow[x]) ++count;
    }
  }
  return count;
}

}  // namespace pdf_test
