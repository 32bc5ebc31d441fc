// Something a later layer hangs on an open work area (the production index,
// the semaphore state), closed with the table.
//
// WorkArea::Close calls BeforeClose on the attachments in this order, before
// the table's header is written and its files are closed: index, locks,
// semaphore (the index closes first, then record locks are released, then the
// process logs out of the semaphore file). Then it destroys them.

#ifndef VELORIN_ENGINE_WORKAREA_AREA_ATTACHMENT_H_
#define VELORIN_ENGINE_WORKAREA_AREA_ATTACHMENT_H_

namespace engine {

class WorkArea;

class AreaAttachment {
 public:
  virtual ~AreaAttachment() = default;
  // Called while the table is still open. Errors are recorded by the caller
  // and do not stop the close.
  virtual void BeforeClose(WorkArea& /*area*/) {}
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_AREA_ATTACHMENT_H_
