// Work to run when the module (program or shared library) that holds the
// calling code ends: at the process's exit, or when the library is
// unloaded, whichever comes first. Handlers run in the reverse order of
// their registration, mixed with the destructors of objects of static
// storage, so a handler registered after an object was made runs before
// that object goes.

#ifndef VELORIN_PLATFORM_MODULE_EXIT_H_
#define VELORIN_PLATFORM_MODULE_EXIT_H_

namespace platform {

// Runs `handler(argument)` when the module that calls this ends.
void RunWhenThisModuleEnds(void (*handler)(void*), void* argument);

}  // namespace platform

#endif  // VELORIN_PLATFORM_MODULE_EXIT_H_
