// Movement through the records: the order, hidden deleted records, the
// filter and the while-condition scope (see scope_condition.h).

#include "engine/errors/engine_error.h"
#include "engine/workarea/read_bracket.h"
#include "engine/workarea/work_area.h"

namespace engine {

bool WorkArea::IsVisible() {
  if (ignore_deleted_ && Deleted()) return false;
  if (filter_ && !filter_->Holds()) return false;
  return true;
}

bool WorkArea::InScope() {
  if (eof_ || recno_ < 1) return false;
  return IsVisible() && (!while_ || while_->Holds());
}

void WorkArea::SetEof(bool order_still_positioned) {
  recno_ = dbf_.record_count() + 1;
  eof_ = true;
  order_past_end_ = !order_still_positioned;
  record_.assign(dbf_.header().record_length, ' ');
  ForgetValues();
}

void WorkArea::SetEmpty() {
  SetEof(false);
  bof_ = true;
}

// Steps the order to the next (or prior) visible record and loads it;
// 0 when the order runs out.
uint32_t WorkArea::StepVisible(bool forward) {
  for (;;) {
    uint32_t r = forward ? order_->Next() : order_->Prior();
    if (r == 0) return 0;
    LoadRecord(r);
    if (IsVisible()) return r;
  }
}

// The first visible record from `r` on, stepping in the given direction.
uint32_t WorkArea::VisibleFrom(uint32_t r, bool forward) {
  while (r != 0) {
    LoadRecord(r);
    if (IsVisible()) return r;
    r = forward ? order_->Next() : order_->Prior();
  }
  return 0;
}

void WorkArea::MoveTo(uint32_t recno) {
  if (recno_ != recno || eof_) LoadRecord(recno);
  order_->SyncTo(recno);
  order_past_end_ = false;
  bof_ = eof_ = false;
}

void WorkArea::GoTop() {
  InReadBracket(*this, [this] {
    if (while_) {
      if (bof_ && eof_) return;  // an empty scope stays empty
      // First record of the scope: back from here until beginning of file.
      bof_ = false;
      while (!bof_) SkipBackward(1);
      if (eof_) return;  // empty scope
      RereadCurrent();
      bof_ = false;
      return;
    }
    uint32_t r = VisibleFrom(order_->First(), true);
    if (r == 0) {
      SetEmpty();
      return;
    }
    MoveTo(r);
  });
}

void WorkArea::GoBottom() {
  InReadBracket(*this, [this] {
    RefreshRecordCount();
    if (while_) {
      if (bof_ && eof_) return;  // an empty scope stays empty
      // Last record of the scope: forward to end of file, then one back.
      while (!eof_) SkipForward(1);
      SkipBackward(1);
      if (!eof_) bof_ = false;
      return;
    }
    uint32_t r = VisibleFrom(order_->Last(), false);
    if (r == 0) {
      SetEmpty();
      return;
    }
    MoveTo(r);
  });
}

void WorkArea::Go(uint32_t recno) {
  ReadBracket reading_index(*this);
  GetDbfRecord(recno);
  order_->SyncTo(recno);
  order_past_end_ = false;
  reading_index.Release();
}

void WorkArea::GoEof() {
  RefreshRecordCount();
  SetEof(false);
  bof_ = dbf_.record_count() == 0;
}

void WorkArea::Skip(int64_t count) {
  InReadBracket(*this, [this, count] {
    if (dbf_.record_count() == 0) RefreshRecordCount();
    if (dbf_.record_count() == 0) {
      SetEmpty();
      ThrowEngineError(ErrorNumber::BeyondRange, path() + " is empty [SKIP]");
    }
    if (count == 0) {
      RereadCurrent();
      return;
    }
    if (count > 0) {
      if (eof_) ThrowEngineError(ErrorNumber::BeyondRange, path() + " is past EOF [SKIP]");
      SkipForward(count);
    } else {
      SkipBackward(-count);
    }
  });
}

void WorkArea::SkipForward(int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    uint32_t r = StepVisible(true);
    if (r == 0) {
      SetEof(false);
      return;
    }
    bof_ = eof_ = false;
    if (while_ && !while_->Holds()) {
      // The order stays on the record that ended the scope, so that one
      // step back lands on the scope's last record.
      SetEof(true);
      return;
    }
  }
}

void WorkArea::SkipBackward(int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    const bool from_eof = eof_;
    const uint32_t previous = from_eof ? 0 : recno_;
    uint32_t r = (from_eof && order_past_end_) ? VisibleFrom(order_->Last(), false)
                                               : StepVisible(false);
    bool left_scope = r != 0 && while_ && !while_->Holds();
    if (r != 0 && !left_scope) {
      bof_ = eof_ = false;
      continue;
    }
    // Beginning of the order or of the scope: back to the record we came
    // from, with beginning of file reported.
    if (previous != 0) {
      MoveTo(previous);
      bof_ = true;
    } else {
      SetEmpty();
    }
    return;
  }
}

void WorkArea::SetIgnoreDel(bool on) {
  ignore_deleted_ = on;
  RereadCurrent();
}

}  // namespace engine
