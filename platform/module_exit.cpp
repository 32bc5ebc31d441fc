#include "platform/module_exit.h"

// The C++ runtime's registration of exit work for one module: the handle
// names the module whose unloading runs it too.
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* module);
extern "C" void* __dso_handle;

namespace platform {

void RunWhenThisModuleEnds(void (*handler)(void*), void* argument) {
  __cxa_atexit(handler, argument, &__dso_handle);
}

}  // namespace platform
