// The add-in library, loaded with dlopen as the word processor loads it, and
// its three kinds of entry: wdAutoOpen, the registered command functions
// (Velorin), wdAutoRemove.

#ifndef VELORIN_HOSTS_WRITER_APP_ADDIN_LIBRARY_H_
#define VELORIN_HOSTS_WRITER_APP_ADDIN_LIBRARY_H_

#include <string>

namespace writer {

class AddinLibrary {
 public:
  // Loads the library; throws std::runtime_error with dlerror()'s text.
  explicit AddinLibrary(const std::string& path);
  // The library stays loaded until the process ends: its windows and Qt's
  // cleanup must not run after their code is gone.
  ~AddinLibrary() = default;

  int AutoOpen(int documentId);
  // Runs an exported command function by name; false when there is none.
  bool Run(const std::string& function);
  int AutoRemove();

 private:
  void* Symbol(const char* name) const;

  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_APP_ADDIN_LIBRARY_H_
