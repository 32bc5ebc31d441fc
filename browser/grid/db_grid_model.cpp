/*
 * Serves the grid's view straight from the data link. The columns are pointers to the data set's
 * visible fields, read by ReadColumns during Rebuild. rows_ is the link's record count at the last
 * Rebuild or Refresh. data reads each cell's text through the link on request, and headerData puts
 * the indicator icon on the row of the active record.
 */
#include "browser/grid/db_grid_model.h"

#include <algorithm>
#include <exception>

#include "browser/pictures/pictures.h"
#include "platform/db/data_link.h"
#include "platform/db/data_set.h"
#include "platform/db/field.h"

namespace browser {

TDbGridModel::TDbGridModel(const TDataLink& link, QObject* parent)
    : QAbstractTableModel(parent), link_(link), indicator_(IndicatorIcon()) {}

int TDbGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TDbGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDbGridModel::data(const QModelIndex& index, int role) const {
  // rows_ can lag behind the link until the next Refresh, so both rows_ and the link's record
  // count bound the row.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ ||
      index.column() >= columnCount() || !link_.Active() ||
      index.row() >= link_.RecordCount()) {
    return {};
  }
  try {
    return QString::fromStdString(
        link_.RowText(index.row(), *columns_[index.column()]));
  } catch (const std::exception&) {
    return {};  // a record that cannot be read shows empty cells
  }
}

QVariant TDbGridModel::headerData(int section, Qt::Orientation orientation,
                                  int role) const {
  if (orientation == Qt::Horizontal) {
    if (role == Qt::DisplayRole && section >= 0 && section < columnCount()) {
      return QString::fromStdString(columns_[section]->DisplayLabel());
    }
    return {};
  }
  if (role == Qt::DecorationRole && link_.Active() && rows_ > 0 &&
      section == link_.ActiveRecord()) {
    return indicator_;
  }
  // An empty text keeps row numbers out of the narrow indicator column.
  if (role == Qt::DisplayRole) return QString();
  return {};
}

Qt::ItemFlags TDbGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // never editable in place
}

void TDbGridModel::Rebuild() {
  // Columns and row count are both read inside the reset, so a view never sees new columns with
  // old rows.
  beginResetModel();
  ReadColumns();
  rows_ = link_.Active() ? link_.RecordCount() : 0;
  endResetModel();
}

void TDbGridModel::Refresh() {
  const int rows = link_.Active() ? link_.RecordCount() : 0;
  // A different count needs a reset. The same count, as after scrolling one record, means the rows
  // now show other records, so with 10 rows every cell from row 0 to row 9 and header sections 0
  // to 9 are marked changed.
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
    return;
  }
  // An empty window has no range to report.
  if (rows_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

const TField* TDbGridModel::ColumnField(int column) const {
  if (column < 0 || column >= columnCount()) return nullptr;
  return columns_[column];
}

void TDbGridModel::ReadColumns() {
  columns_.clear();
  const TDataSet* dataSet = link_.DataSet();
  if (dataSet == nullptr || !link_.Active()) return;
  for (int i = 0; i < dataSet->FieldCount(); ++i) {
    const TField& field = dataSet->Fields(i);
    if (field.Visible()) columns_.push_back(&field);
  }
  // Fields are ordered by Index; the stable sort keeps fields with an equal Index in the data
  // set's order.
  std::stable_sort(columns_.begin(), columns_.end(),
                   [](const TField* a, const TField* b) {
                     return a->Index() < b->Index();
                   });
}

}  // namespace browser
