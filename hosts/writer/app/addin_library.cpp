/*
 * Loads the add-in with dlopen and calls its exported entries by looking each one up with dlsym
 * when it is called; a missing entry counts as absent, not as an error. The handle lives from
 * construction to destruction.
 */
#include "hosts/writer/app/addin_library.h"

#include <dlfcn.h>
#include <stdexcept>

namespace writer {
namespace {

using EntryWithArgument = int (*)(int);
using CommandFunction = int (*)();

}  // namespace

AddinLibrary::AddinLibrary(const std::string& path) : path_(path) {
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here in the constructor
  // rather than at a later call; RTLD_LOCAL keeps the add-in's symbols out of the global lookup.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    throw std::runtime_error(error != nullptr ? error : "cannot load " + path);
  }
}

AddinLibrary::~AddinLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* AddinLibrary::Symbol(const char* name) const { return dlsym(handle_, name); }

int AddinLibrary::AutoOpen(int documentId) {
  auto entry = reinterpret_cast<EntryWithArgument>(Symbol("wdAutoOpen"));
  return entry != nullptr ? entry(documentId) : 0;
}

bool AddinLibrary::Run(const std::string& function) {
  auto entry = reinterpret_cast<CommandFunction>(Symbol(function.c_str()));
  if (entry == nullptr) return false;
  entry();
  return true;
}

int AddinLibrary::AutoRemove() {
  auto entry = reinterpret_cast<EntryWithArgument>(Symbol("wdAutoRemove"));
  return entry != nullptr ? entry(0) : 0;
}

}  // namespace writer
