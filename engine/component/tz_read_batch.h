// Holds a shared table's semaphore read bracket open across many movements.
//
// Every movement of a logged-in table opens and closes the read bracket on
// its own, which costs a few file locks each time. A walk over many records
// (an export, a report) can hold the bracket for a batch of steps instead:
// the movements inside nest in it and cost no lock at all.
//
//   TTzReadBatch batch(table);
//   for (table.First(); !table.Eof(); table.Next()) {
//     ... read fields ...
//     batch.Breathe();   // now and then: lets waiting writers in
//   }
//   batch.Release();
//
// Writers of other processes wait while the bracket is open, so a walk lets
// them in every kStepsPerBreath steps (Breathe closes and reopens the
// bracket; the next movement then sees their changes, as any movement
// does). A table outside the protocol (exclusive, or not logged in) makes
// the batch do nothing. The destructor closes a bracket still open and never
// throws; the normal way out calls Release(), which reports a failure.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_READ_BATCH_H_
#define VELORIN_ENGINE_COMPONENT_TZ_READ_BATCH_H_

class TTzCDataSet;

namespace engine {
class WorkArea;
}

class TTzReadBatch {
 public:
  static constexpr int kStepsPerBreath = 256;

  explicit TTzReadBatch(TTzCDataSet& table);
  ~TTzReadBatch();
  TTzReadBatch(const TTzReadBatch&) = delete;
  TTzReadBatch& operator=(const TTzReadBatch&) = delete;

  // Counts one step; every kStepsPerBreath steps closes and reopens the
  // bracket.
  void Breathe();
  void Release();

 private:
  TTzCDataSet& table_;
  engine::WorkArea* area_;  // null while no bracket is held
  int steps_ = 0;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_READ_BATCH_H_
