// TvrRzDBGrid: a read-only data-aware grid over one data source.
//
// The grid shows the window of records that its data link buffers around
// the current record, exactly as many rows as fit, with titles, an indicator
// column, column and row lines and whole-row selection that stays visible
// without the focus. It never copies or counts the table: moving (keys,
// clicks, the wheel, the scroll bar) moves the data set, and the data set's
// events repaint the rows. The vertical scroll bar therefore tells only
// whether the list stands at its top, in between, or at its end.
//
// One wheel notch moves one record; the wheel event counts as handled when
// the data set moved.

#ifndef VELORIN_BROWSER_GRID_DB_GRID_H_
#define VELORIN_BROWSER_GRID_DB_GRID_H_

#include <QTableView>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;

namespace browser {

class TDbGridModel;

class TvrRzDBGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TvrRzDBGrid(QWidget* parent = nullptr);
  ~TvrRzDBGrid() override;

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const;
  // The data set of the source when the grid is connected to an open one.
  TDataSet* OpenDataSet() const;

  // Widths in pixels of the columns by position (SetupGrid).
  void SetColumnWidths(std::vector<int> widths);
  // Rows that fit (the data link's window).
  int VisibleRows() const;
  // Row of the current record in the grid (-1 when the list is empty).
  int CurrentRow() const;
  // The text of a cell as shown.
  QString CellText(int row, int column) const;

  // Moves the data set by `distance` records, reporting a failure through
  // OnError; true when the current record changed.
  bool MoveBy(int distance);

  // Goes to the last record (End, the scroll bar's end); without it the data
  // set's Last. A window that knows where its list ends seeks there instead
  // of walking the list.
  std::function<void()> OnLast;
  // The same for the first record (Home, the scroll bar's top).
  std::function<void()> OnFirst;

  // Where read failures go (the window shows them).
  std::function<void(const std::exception&)> OnError;

 signals:
  void DblClick();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  class Link;

  void LinkActiveChanged();
  void LinkDataChanged();
  void ApplyColumnWidths();
  void ShowCurrentRow();
  void UpdateScrollBar();
  void ScrollBarAction(int action);
  void FitBufferCount();
  void GoLast();
  void GoFirst();
  // Runs a move of the data set, reporting what fails.
  bool Guarded(const std::function<void()>& move);

  std::unique_ptr<Link> link_;
  TDbGridModel* model_;
  std::vector<int> widths_;
  bool updatingScrollBar_ = false;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_GRID_DB_GRID_H_
