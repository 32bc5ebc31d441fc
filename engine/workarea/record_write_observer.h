// Hooks around every record write of a work area, for the layers that must
// follow the table's contents: the production index (keys), the semaphore
// protocol (write bracket).
//
// All record writes go through WorkArea::PutDbfRecord (AppendRec and
// ReplaceRec included), and each write calls the observers in the order they
// were added:
//   BeginWrite        before anything is written (append or replace);
//   BeforeReplace     only when an existing record is overwritten: the old
//                     record has just been re-read from disk and is loaded as
//                     the area's current record (raw bytes and decoded values)
//                     so that expressions evaluate on it; the new record is
//                     restored right after the call;
//   AfterAppend       after an append, with the new record current;
//   AfterReplace      after a replace, with the new record current;
//   EndWrite          always at the end, also when the write failed (then
//                     `failed` is true and the exception travels on); by
//                     then the area has put the record back as it was (an
//                     append is cut off again), and each observer takes back
//                     its own part, or calls MarkWriteUnfinished.
// An exception from an observer abandons the write (after EndWrite) and
// reaches the caller. Deleting and recalling change no key and call nothing.
//
// RecordsTakenBack is called outside any write, when appends that had
// succeeded are lost after all: records gathered in memory whose block could
// not be written (WorkArea::WriteGatheredAppends). The table now ends after
// record `count`.

#ifndef VELORIN_ENGINE_WORKAREA_RECORD_WRITE_OBSERVER_H_
#define VELORIN_ENGINE_WORKAREA_RECORD_WRITE_OBSERVER_H_

#include <cstdint>

namespace engine {

class WorkArea;

class RecordWriteObserver {
 public:
  virtual ~RecordWriteObserver() = default;

  virtual void BeginWrite(WorkArea& /*area*/) {}
  virtual void BeforeReplace(WorkArea& /*area*/, uint32_t /*recno*/) {}
  virtual void AfterAppend(WorkArea& /*area*/, uint32_t /*recno*/) {}
  virtual void AfterReplace(WorkArea& /*area*/, uint32_t /*recno*/) {}
  virtual void EndWrite(WorkArea& /*area*/, bool /*failed*/) {}
  virtual void RecordsTakenBack(WorkArea& /*area*/, uint32_t /*count*/) {}
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_RECORD_WRITE_OBSERVER_H_
