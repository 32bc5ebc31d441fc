// What the multi-user protocol does for a work area, as the layers below it
// see it. The locking layer implements it (lock/sharing_protocol.h) and the
// engine hands it to every area through the area's context; the work area
// and the index call it at these points:
//   - a table was opened: the rules for writes to a shared table go on it;
//   - the production index file is about to be opened: the table joins the
//     semaphore protocol;
//   - a read bracket (read_bracket.h) opens and closes around every
//     movement and every positioning through the index.

#ifndef VELORIN_ENGINE_WORKAREA_TABLE_SHARING_H_
#define VELORIN_ENGINE_WORKAREA_TABLE_SHARING_H_

namespace engine {

class WorkArea;

class TableSharing {
 public:
  virtual void TableOpened(WorkArea& area) = 0;
  virtual void ShareIndex(WorkArea& area) = 0;

  // Opens a read bracket on the area; false (and nothing opened) for a table
  // outside the protocol, where a bracket has nothing to do.
  virtual bool OpenReadBracket(WorkArea& area) = 0;
  // Closes a bracket that OpenReadBracket opened; throws when that fails.
  virtual void CloseReadBracket(WorkArea& area) = 0;
  // The same while an error leaves the scope: a failure is only recorded.
  virtual void CloseReadBracketQuietly(WorkArea& area) noexcept = 0;

 protected:
  ~TableSharing() = default;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_TABLE_SHARING_H_
