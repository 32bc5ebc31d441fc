// addinVelorin.so loaded with dlopen, as a word processor loads an add-in
// library, with its three entries looked up by name.

#ifndef VELORIN_TESTS_ADDIN_LOADED_ADDIN_H_
#define VELORIN_TESTS_ADDIN_LOADED_ADDIN_H_

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace addin_test {

class LoadedAddin {
 public:
  explicit LoadedAddin(const std::string& file) : handle_(::dlopen(file.c_str(), RTLD_NOW)) {
    if (handle_ == nullptr) throw std::runtime_error(::dlerror());
    autoOpen = reinterpret_cast<int (*)(int)>(::dlsym(handle_, "wdAutoOpen"));
    velorin = reinterpret_cast<int (*)()>(::dlsym(handle_, "Velorin"));
    autoRemove = reinterpret_cast<int (*)(int)>(::dlsym(handle_, "wdAutoRemove"));
    if (!autoOpen || !velorin || !autoRemove) throw std::runtime_error("entry missing");
  }
  ~LoadedAddin() { ::dlclose(handle_); }
  LoadedAddin(const LoadedAddin&) = delete;
  LoadedAddin& operator=(const LoadedAddin&) = delete;

  bool Exports(const char* symbol) const { return ::dlsym(handle_, symbol) != nullptr; }

  int (*autoOpen)(int) = nullptr;
  int (*velorin)() = nullptr;
  int (*autoRemove)(int) = nullptr;

 private:
  void* handle_;
};

}  // namespace addin_test

#endif  // VELORIN_TESTS_ADDIN_LOADED_ADDIN_H_
