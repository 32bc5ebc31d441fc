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
  // Unloads the library, as the word processor does after wdAutoRemove:
  // while the host's toolkit still runs, so that the add-in can take its
  // windows down.
  ~AddinLibrary();
  AddinLibrary(const AddinLibrary&) = delete;
  AddinLibrary& operator=(const AddinLibrary&) = delete;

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
