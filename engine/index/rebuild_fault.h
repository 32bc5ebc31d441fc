// A test-only way to kill a rebuild at a chosen moment, so that tests can
// show that a rebuild killed anywhere leaves the old index as it was without
// racing a real kill against the build.
//
// Compiled in only with VELORIN_FAULT_HOOKS (the test build); otherwise the
// hook wraps nothing and never fires. The environment variable
// VELORIN_FAULT_REBUILD chooses the moment:
//   write:N   the process kills itself before the N-th write (from 1) into
//             the new index file;
//   rename    after the new file is complete and flushed, before it
//             replaces the old one;
//   open:N    the process kills itself before the N-th write (from 1) into
//             the index files it opens (SetIndexTo), such as the writes of
//             a repair after a dead writer.

#ifndef VELORIN_ENGINE_INDEX_REBUILD_FAULT_H_
#define VELORIN_ENGINE_INDEX_REBUILD_FAULT_H_

#include <memory>

#include "engine/index/index_io.h"

namespace engine {

// `io` as it is, or wrapped so that it kills the process at the chosen write.
std::unique_ptr<IndexIo> WithRebuildFault(std::unique_ptr<IndexIo> io);
// `io` of an index file being opened, wrapped for "open:N".
std::unique_ptr<IndexIo> WithOpenIndexFault(std::unique_ptr<IndexIo> io);
// Kills the process when the chosen moment is "rename".
void RebuildFaultBeforeRename();

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_REBUILD_FAULT_H_
