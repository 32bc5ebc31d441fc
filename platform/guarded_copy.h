// Copying out of a file mapping without dying when the file has shrunk.
//
// A page of a shared mapping that lies wholly beyond the end of its file
// raises SIGBUS when touched. Another program may shorten a table file at any
// moment, so reads from a mapping go through GuardedCopy: a bus error inside
// the copy ends the copy and GuardedCopy returns false; the caller then reads
// the file the ordinary way, which reports a short file as such.
//
// The first call installs a process-wide SIGBUS handler. It acts only on a
// fault inside a guarded copy of the faulting thread; any other bus error
// goes to the handler that was installed before (or the default action), so
// a host program's own handling is kept. When the module that holds this
// code ends (the add-in library is unloaded, or the program exits), the
// handler from before is put back.

#ifndef VELORIN_PLATFORM_GUARDED_COPY_H_
#define VELORIN_PLATFORM_GUARDED_COPY_H_

#include <cstddef>

namespace platform {

// memcpy(to, from, size); false when reading `from` faulted (then `to` holds
// an unspecified part of the bytes).
bool GuardedCopy(void* to, const void* from, std::size_t size);

}  // namespace platform

#endif  // VELORIN_PLATFORM_GUARDED_COPY_H_
