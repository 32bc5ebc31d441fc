// TDataSource: the connection between one data set and the windows that show
// it.
//
// A data source passes its data set's events on to its data links (grids)
// and runs OnDataChange for every change of data: a field set (with that
// field), a record changed, the window read anew, a move to another record
// (field nullptr). It also runs OnDataChange once when it becomes active (its
// data set opened, or it was enabled or attached to an open data set).
//
// A disabled source (Enabled false) is inactive: it and its links hear
// nothing. While the data set's controls are disabled the source keeps the
// state it last heard and catches up when they are enabled again.

#ifndef VELORIN_PLATFORM_DB_DATA_SOURCE_H_
#define VELORIN_PLATFORM_DB_DATA_SOURCE_H_

#include <functional>
#include <vector>

#include "platform/db/enums.h"

class TDataLink;
class TDataSet;
class TField;

class TDataSource {
 public:
  TDataSource() = default;
  explicit TDataSource(TDataSet* dataSet);
  ~TDataSource();

  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The data set's state as this source last heard it; dsInactive when
  // disabled or without a data set.
  TDataSetState State() const { return state_; }

  // The field that changed, or nullptr for a record, window or scroll change.
  std::function<void(TField* field)> OnDataChange;
  std::function<void()> OnStateChange;
  // Controls must write pending edits into the fields now.
  std::function<void()> OnUpdateData;

 private:
  friend class TDataSet;
  friend class TDataLink;

  // From the data set.
  void DataEvent(TDataEvent event, TField* field, int info);
  // Takes the data set's state; a change is told to the links and to
  // OnStateChange, and becoming active also runs OnDataChange when
  // `announceActivation`.
  void SyncState(bool announceActivation);
  void ApplyState(TDataSetState target, bool announceActivation);
  void DataSetGone();
  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);
  bool HasLink(const TDataLink* link) const;

  TDataSet* dataSet_ = nullptr;
  bool enabled_ = true;
  TDataSetState state_ = dsInactive;
  std::vector<TDataLink*> links_;
};

#endif  // VELORIN_PLATFORM_DB_DATA_SOURCE_H_
