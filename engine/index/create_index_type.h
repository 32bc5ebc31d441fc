// When opening a table rebuilds its production index (the component's
// CreateIndex property):
//   ciNotFound      only when the index is missing or cannot be opened;
//   ciAlways        every time (never while another process has the table);
//   ciVerifyHeader  when its tags differ from IndexList (case ignored);
//   ciNever         never; the index is only opened.

#ifndef VELORIN_ENGINE_INDEX_CREATE_INDEX_TYPE_H_
#define VELORIN_ENGINE_INDEX_CREATE_INDEX_TYPE_H_

namespace engine {

enum TCreateIndexType { ciNotFound, ciAlways, ciVerifyHeader, ciNever };

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_CREATE_INDEX_TYPE_H_
