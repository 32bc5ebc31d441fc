// The table model behind a data-aware grid: the rows are the data link's
// window of buffered records (as many as the grid shows), the columns the
// data set's visible fields in their column order. Nothing is copied: every
// cell is read from the data set's buffers when the view asks for it, so a
// list of any length costs only the rows on screen.

#ifndef VELORIN_BROWSER_GRID_DB_GRID_MODEL_H_
#define VELORIN_BROWSER_GRID_DB_GRID_MODEL_H_

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

class TDataLink;
class TField;

namespace browser {

class TDbGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TDbGridModel(const TDataLink& link, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Column titles; the row header is the indicator column, which marks the
  // current record.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The link's field list changed (opened, closed, layout): columns anew.
  void Rebuild();
  // The window's records changed or moved: the rows anew, resetting only
  // when the number of rows changed.
  void Refresh();

  const TField* ColumnField(int column) const;

 private:
  void ReadColumns();

  const TDataLink& link_;
  std::vector<const TField*> columns_;
  int rows_ = 0;
  QIcon indicator_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_GRID_DB_GRID_MODEL_H_
