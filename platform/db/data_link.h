// TDataLink: how a control (a grid, a field editor) follows a data source.
//
// A link asks for a window of BufferCount records around the current one;
// the data set buffers at least as many records as its largest link asks
// for. Row 0 .. RecordCount() - 1 of the link are consecutive records of the
// data set's order, and ActiveRecord() is the row of the current record,
// always inside the window. A grid reads rows with RowValue / RowText: the
// records are read from the data set's buffers, nothing is copied.
//
// The link hears its source's events as virtual calls (override them) whose
// defaults run the matching std::function, if set.

#ifndef VELORIN_PLATFORM_DB_DATA_LINK_H_
#define VELORIN_PLATFORM_DB_DATA_LINK_H_

#include <functional>
#include <string>

#include "platform/db/bookmark.h"
#include "platform/db/enums.h"
#include "platform/db/field_value.h"

class TDataSet;
class TDataSource;
class TField;

class TDataLink {
 public:
  TDataLink() = default;
  virtual ~TDataLink();

  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return dataSource_; }
  void SetDataSource(TDataSource* dataSource);
  // The source's data set, or nullptr.
  TDataSet* DataSet() const;
  // True while the source is enabled and its data set open.
  bool Active() const { return active_; }
  // True while active in edit or insert state.
  bool Editing() const { return editing_; }

  int BufferCount() const { return bufferCount_; }
  // Asks for a window of `count` rows (at least 1); the data set buffers
  // more records when needed. No event follows for this link.
  void SetBufferCount(int count);
  // Rows of the window that hold a record (0 when inactive or empty).
  int RecordCount() const;
  // Row of the current record in the window (0 when inactive).
  int ActiveRecord() const;

  // The value, display text and bookmark of `field` in row `row`; a row
  // outside 0 .. RecordCount() - 1 or a field of another data set raises
  // EDatabaseError.
  TFieldValue RowValue(int row, const TField& field) const;
  std::string RowText(int row, const TField& field) const;
  TBookmark RowBookmark(int row) const;

  std::function<void()> OnActiveChanged;
  std::function<void()> OnDataSetChanged;
  std::function<void(int distance)> OnDataSetScrolled;
  std::function<void(TField* field)> OnRecordChanged;
  std::function<void()> OnLayoutChanged;
  std::function<void()> OnEditingChanged;
  std::function<void()> OnUpdateData;
  std::function<void()> OnCheckBrowseMode;

 protected:
  // The link became active or inactive.
  virtual void ActiveChanged();
  // The window was read anew (opened, First, Last, Resync, a post, ...).
  virtual void DataSetChanged();
  // The current record moved; `distance` is how many records the link's
  // window moved forward (0 when only the current row changed).
  virtual void DataSetScrolled(int distance);
  // A field of the current record (field given) or the whole record changed.
  virtual void RecordChanged(TField* field);
  // Field order, visibility or captions changed.
  virtual void LayoutChanged();
  virtual void EditingChanged();
  // Write pending edits into the fields.
  virtual void UpdateData();
  virtual void CheckBrowseMode();

 private:
  friend class TDataSet;
  friend class TDataSource;

  void DataEvent(TDataEvent event, TField* field, int info);
  void StateChanged();
  void SourceGone();
  // First buffer of the window, kept inside the data set's buffered records
  // with the active record visible.
  int ClampedFirst(int first) const;
  int BufferIndex(int row, const TField* field) const;

  TDataSource* dataSource_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  int bufferCount_ = 1;
  int firstRecord_ = 0;
};

#endif  // VELORIN_PLATFORM_DB_DATA_LINK_H_
