// A condition evaluated on the area's current record: the while-condition and
// the filter of a work area.
//
// The expression evaluator supplies the implementation (a compiled logical
// expression); the work area only calls Holds() with the record to test
// loaded as its current record.
//
// Filter: records for which it is false are skipped by every movement, like
// hidden deleted records.
// While-condition: the visible records form a contiguous run in the current
// order around the current record. WorkArea implements the movement rules:
//   - SKIP forward: step (hidden records do not count); after each step
//     test the condition; false, or past the last record: end of file.
//   - SKIP backward: step back; false: return to the last record that held
//     and report beginning of file.
//   - first record of the scope (GoTop): step back from the current
//     position until beginning of file is reported, then re-read the current
//     record; last record (GoBottom): forward to end of file, then one back.
// Setting a condition and moving onto its scope (SetWhileTo) is the
// evaluator's job; it uses WorkArea::SetWhileCondition and the moves above.

#ifndef VELORIN_ENGINE_WORKAREA_SCOPE_CONDITION_H_
#define VELORIN_ENGINE_WORKAREA_SCOPE_CONDITION_H_

namespace engine {

class ScopeCondition {
 public:
  virtual ~ScopeCondition() = default;
  // True when the area's current record satisfies the condition.
  virtual bool Holds() = 0;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_SCOPE_CONDITION_H_
