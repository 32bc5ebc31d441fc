/*
 * Implements the data-aware grid. A nested Link subclass of TDataLink forwards the data set's
 * events: activation and layout go to LinkActiveChanged, which rebuilds the columns, and the rest
 * go to LinkDataChanged, which refreshes the rows; both reselect the current row and reset the
 * scroll bar. User input never scrolls the rows: keys, clicks, the wheel and the scroll bar turn
 * into MoveBy, GoFirst or GoLast on the open data set, whose events then repaint the window.
 * FitBufferCount keeps the link's buffer at the number of rows that fit, and updatingScrollBar_
 * stops the three-position bar from feeding its own changes back as moves.
 */
#include "browser/grid/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "browser/grid/db_grid_model.h"
#include "platform/db/data_link.h"
#include "platform/db/data_set.h"
#include "platform/db/data_source.h"

namespace browser {

namespace {

// The three positions of the scroll bar: at the top, in between, at the end.
constexpr int kScrollTop = 0;
// The middle position stands for any record between the first and the last; the bar's value is
// never a record number.
constexpr int kScrollMiddle = 1;
constexpr int kScrollEnd = 2;
constexpr int kIndicatorWidth = 14;
// One standard wheel notch in Qt's angle-delta units.
constexpr int kWheelNotch = 120;

}  // namespace

// Passes the data set's events on to the grid.
class TvrRzDBGrid::Link : public TDataLink {
 public:
  explicit Link(TvrRzDBGrid& grid) : grid_(grid) {}

 protected:
  void ActiveChanged() override { grid_.LinkActiveChanged(); }
  void LayoutChanged() override { grid_.LinkActiveChanged(); }
  void DataSetChanged() override { grid_.LinkDataChanged(); }
  void DataSetScrolled(int) override { grid_.LinkDataChanged(); }
  void RecordChanged(TField*) override { grid_.LinkDataChanged(); }

 private:
  TvrRzDBGrid& grid_;
};

TvrRzDBGrid::TvrRzDBGrid(QWidget* parent)
    : QTableView(parent), link_(std::make_unique<Link>(*this)) {
  model_ = new TDbGridModel(*link_, this);
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAutoScroll(false);
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  // Every row has the same fixed height, a little above the font's, so VisibleRows can divide the
  // viewport by it.
  const int rowHeight = fontMetrics().height() + 4;
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(rowHeight);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  verticalHeader()->setFixedWidth(kIndicatorWidth);
  verticalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(false);

  // The selection stays as visible without the focus as with it.
  QPalette colours = palette();
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role,
                     colours.color(QPalette::Active, role));
  }
  setPalette(colours);

  // actionTriggered fires for user actions on the bar before the new value is applied, which lets
  // ScrollBarAction turn them into moves.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          &TvrRzDBGrid::ScrollBarAction);
}

TvrRzDBGrid::~TvrRzDBGrid() {
  // The source is dropped while the grid and its model still exist, so anything the link does on
  // detaching reaches live objects; only then is the link destroyed.
  link_->SetDataSource(nullptr);
  link_.reset();
}

void TvrRzDBGrid::SetDataSource(TDataSource* source) {
  link_->SetDataSource(source);
  // The buffer size is set before the rebuild, so the model counts the window that fits rather
  // than the link's earlier size.
  FitBufferCount();
  LinkActiveChanged();
}

TDataSource* TvrRzDBGrid::DataSource() const { return link_->DataSource(); }

TDataSet* TvrRzDBGrid::OpenDataSet() const {
  return link_->Active() ? link_->DataSet() : nullptr;
}

void TvrRzDBGrid::SetColumnWidths(std::vector<int> widths) {
  widths_ = std::move(widths);
  ApplyColumnWidths();
}

int TvrRzDBGrid::VisibleRows() const {
  const int rowHeight = verticalHeader()->defaultSectionSize();
  // Both maxima keep the result at least one and avoid dividing by zero: a 200-pixel viewport with
  // 20-pixel rows gives 10, and a 5-pixel one gives 1.
  return std::max(1, viewport()->height() / std::max(1, rowHeight));
}

int TvrRzDBGrid::CurrentRow() const {
  if (!link_->Active() || link_->RecordCount() == 0) return -1;
  // ActiveRecord is the current record's place inside the buffered window, which is also its grid
  // row.
  return link_->ActiveRecord();
}

QString TvrRzDBGrid::CellText(int row, int column) const {
  return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

bool TvrRzDBGrid::MoveBy(int distance) {
  TDataSet* dataSet = OpenDataSet();
  if (dataSet == nullptr || distance == 0) return false;
  int moved = 0;
  // A move that throws is reported through OnError and leaves moved at 0, so the result is false.
  Guarded([&] { moved = dataSet->MoveBy(distance); });
  return moved != 0;
}

bool TvrRzDBGrid::Guarded(const std::function<void()>& move) {
  try {
    move();
    return true;
  } catch (const std::exception& error) {
    if (OnError) OnError(error);
    return false;
  }
}

// When nothing moves, because there is no open data set or the set is at its end, the event stays
// unaccepted and Qt passes it to the parent.
void TvrRzDBGrid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Whole notches come from integer division: 240 gives 2 and MoveBy(-2). A nonzero delta under
  // one notch, such as 60 from a high-resolution wheel, still counts as one.
  int notches = delta / kWheelNotch;
  if (notches == 0 && delta != 0) notches = delta > 0 ? 1 : -1;
  // A notch down (negative delta) moves one record forward.
  event->setAccepted(MoveBy(-notches));
}

void TvrRzDBGrid::keyPressEvent(QKeyEvent* event) {
  TDataSet* dataSet = OpenDataSet();
  // Without an open data set every key is ignored so that it reaches the parent widget.
  if (dataSet == nullptr) {
    event->ignore();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up:
      MoveBy(-1);
      break;
    case Qt::Key_Down:
      MoveBy(1);
      break;
    case Qt::Key_PageUp:
      MoveBy(-VisibleRows());
      break;
    case Qt::Key_PageDown:
      MoveBy(VisibleRows());
      break;
    case Qt::Key_Home:
      GoFirst();
      break;
    case Qt::Key_End:
      GoLast();
      break;
    case Qt::Key_Left:
      // Left and Right scroll the columns only, because the rows never scroll.
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    default:
      event->ignore();
      return;
  }
  event->accept();
}

// QTableView's own press handling never runs, so Qt does not change the selection; the selection
// follows the data set through ShowCurrentRow.
void TvrRzDBGrid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint().y());
  const int current = CurrentRow();
  if (row >= 0 && current >= 0 && row < model_->rowCount()) {
    // A click becomes a relative move: with current row 3, clicking row 7 gives MoveBy(4). A click
    // below the last row, or in an empty list, does nothing.
    MoveBy(row - current);
  }
}

void TvrRzDBGrid::mouseMoveEvent(QMouseEvent* event) {
  event->ignore();  // no drag selection: one row is the current record
}

void TvrRzDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int row = rowAt(event->position().toPoint().y());
  // The first press of the double click has already made this row current, so the signal concerns
  // the current record.
  if (row >= 0 && row < model_->rowCount()) emit DblClick();
}

void TvrRzDBGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  FitBufferCount();
}

void TvrRzDBGrid::scrollContentsBy(int dx, int /*dy*/) {
  // The rows are the data set's window: only the columns scroll.
  QTableView::scrollContentsBy(dx, 0);
}

// The base class sets the vertical bar's range from the row count; UpdateScrollBar then restores
// the three positions.
void TvrRzDBGrid::updateGeometries() {
  QTableView::updateGeometries();
  UpdateScrollBar();
}

void TvrRzDBGrid::LinkActiveChanged() {
  model_->Rebuild();
  // A model reset gives the header new sections, so the stored widths are applied again
  // afterwards.
  ApplyColumnWidths();
  ShowCurrentRow();
}

void TvrRzDBGrid::LinkDataChanged() {
  model_->Refresh();
  ShowCurrentRow();
}

void TvrRzDBGrid::ApplyColumnWidths() {
  // Surplus widths are ignored, and columns without a width keep the default.
  const int count = std::min<int>(model_->columnCount(), widths_.size());
  for (int column = 0; column < count; ++column) {
    setColumnWidth(column, widths_[column]);
  }
}

void TvrRzDBGrid::ShowCurrentRow() {
  const int row = CurrentRow();
  QItemSelectionModel* selection = selectionModel();
  if (row < 0) {
    selection->clear();
  } else {
    const QModelIndex index = model_->index(row, 0);
    selection->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  UpdateScrollBar();
}

void TvrRzDBGrid::UpdateScrollBar() {
  // The flag stops a nested call while the bar is being set, and ScrollBarAction ignores whatever
  // the bar does meanwhile.
  if (updatingScrollBar_) return;
  updatingScrollBar_ = true;
  QScrollBar* bar = verticalScrollBar();
  TDataSet* dataSet = OpenDataSet();
  // A list whose records all fit has nowhere to scroll.
  const bool allShown = dataSet != nullptr && dataSet->Bof() &&
                        link_->RecordCount() < VisibleRows();
  // Only the first window can show every record: at Bof with 6 records and 10 visible rows the
  // range is 0 to 0. An empty set, which is at once Bof and Eof, cannot move either.
  const bool movable = dataSet != nullptr && !allShown &&
                       !(dataSet->Bof() && dataSet->Eof());
  bar->setRange(kScrollTop, movable ? kScrollEnd : kScrollTop);
  bar->setPageStep(1);
  bar->setSingleStep(1);
  // With range 0 to 2, Bof puts the thumb at the top, Eof at the end and any other place in the
  // middle.
  int position = kScrollMiddle;
  if (!movable || dataSet->Bof()) {
    position = kScrollTop;
  } else if (dataSet->Eof()) {
    position = kScrollEnd;
  }
  bar->setValue(position);
  updatingScrollBar_ = false;
}

void TvrRzDBGrid::ScrollBarAction(int action) {
  TDataSet* dataSet = OpenDataSet();
  if (dataSet == nullptr || updatingScrollBar_) return;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      MoveBy(1);
      break;
    case QAbstractSlider::SliderSingleStepSub:
      MoveBy(-1);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      MoveBy(VisibleRows());
      break;
    case QAbstractSlider::SliderPageStepSub:
      MoveBy(-VisibleRows());
      break;
    case QAbstractSlider::SliderToMinimum:
      GoFirst();
      break;
    case QAbstractSlider::SliderToMaximum:
      GoLast();
      break;
    // A drag counts only when the thumb reaches an end; a drag to the middle moves nothing.
    case QAbstractSlider::SliderMove: {
      const int position = verticalScrollBar()->sliderPosition();
      if (position <= kScrollTop) GoFirst();
      if (position >= kScrollEnd) GoLast();
      break;
    }
    default:
      break;
  }
  // The bar shows where the data set now stands, not where it was dragged.
  TDataSet* after = OpenDataSet();
  int position = kScrollMiddle;
  if (after == nullptr || after->Bof()) {
    position = kScrollTop;
  } else if (after->Eof()) {
    position = kScrollEnd;
  }
  verticalScrollBar()->setSliderPosition(position);
}

void TvrRzDBGrid::GoLast() {
  TDataSet* dataSet = OpenDataSet();
  if (dataSet == nullptr) return;
  Guarded([&] {
    // The hook replaces the data set's Last, and a failure in either is reported through OnError.
    if (OnLast) {
      OnLast();
    } else {
      dataSet->Last();
    }
  });
}

void TvrRzDBGrid::GoFirst() {
  TDataSet* dataSet = OpenDataSet();
  if (dataSet == nullptr) return;
  Guarded([&] {
    if (OnFirst) {
      OnFirst();
    } else {
      dataSet->First();
    }
  });
}

void TvrRzDBGrid::FitBufferCount() {
  const int rows = VisibleRows();
  // An unchanged row count leaves the buffer alone; growing from 10 to 15 fitting rows sets the
  // buffer to 15, then refreshes the rows and the selection.
  if (rows == link_->BufferCount()) return;
  link_->SetBufferCount(rows);
  model_->Refresh();
  ShowCurrentRow();
}

}  // namespace browser
