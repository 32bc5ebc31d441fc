#include "platform/module_path.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path ModuleFileName(const void* addressInModule) {
  Dl_info info{};
  link_map* module = nullptr;
  if (addressInModule == nullptr ||
      ::dladdr1(addressInModule, &info, reinterpret_cast<void**>(&module),
                RTLD_DL_LINKMAP) == 0) {
    return {};
  }
  // The main program heads the loader's module chain; the loader knows it
  // only under the name it was started with, so ask the kernel.
  if (module == nullptr || module->l_prev == nullptr || info.dli_fname == nullptr ||
      *info.dli_fname == '\0') {
    return ExecutableFileName();
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(info.dli_fname), ec);
  if (ec) return {};
  return absolute.lexically_normal();
}

fs::path ExecutableFileName() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe;
}

std::string FolderWithSeparator(const fs::path& file) {
  std::string folder = file.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace platform
