// The file name of the running program or of a loaded library, as the
// settings files and the language are found beside and from it.
//
// The name is the one under which the module was loaded, not resolved
// through symbolic links for libraries (dladdr), so a library installed as a
// link named addinVelorin_NL.so still reports that name. For executables the
// kernel's /proc/self/exe is used, which names the file itself: install a
// language variant of a program as a copy or a hard link, not a symlink.

#ifndef VELORIN_PLATFORM_MODULE_PATH_H_
#define VELORIN_PLATFORM_MODULE_PATH_H_

#include <filesystem>
#include <string>

namespace platform {

// The absolute file name of the executable or shared library containing
// `addressInModule` (pass the address of a function of that module). Empty
// when it cannot be determined.
std::filesystem::path ModuleFileName(const void* addressInModule);

// The absolute file name of the running executable; empty when unknown.
std::filesystem::path ExecutableFileName();

// The folder of a file, as text ending with a path separator ("/opt/v/").
std::string FolderWithSeparator(const std::filesystem::path& file);

}  // namespace platform

#endif  // VELORIN_PLATFORM_MODULE_PATH_H_
