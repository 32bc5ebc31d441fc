// A page drawn to scale in a window: white paper with a thin edge and a
// shadow, the page's content drawn by the same function that prints it.

#ifndef VELORIN_BROWSER_PRINT_PAGE_PREVIEW_H_
#define VELORIN_BROWSER_PRINT_PAGE_PREVIEW_H_

#include <QSizeF>
#include <QWidget>
#include <functional>

class QPainter;

namespace browser {

class PagePreview : public QWidget {
  Q_OBJECT

 public:
  // Draws the page; the painter's device has its top left corner at the
  // page's and its resolution set so that millimetres come out to scale.
  using PageDrawer = std::function<void(QPainter&)>;

  explicit PagePreview(QWidget* parent = nullptr);

  // The page in millimetres and how to draw it; an empty size shows none.
  void SetPage(QSizeF millimetres, PageDrawer draw);

  // The page as the window shows it now (for tests and screens).
  QImage Rendered() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect PageRect() const;

  QSizeF millimetres_;
  PageDrawer draw_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_PRINT_PAGE_PREVIEW_H_
