// The three C entries of addinVelorin.so, the only symbols it exports
// (addinVelorin.map): the word processor calls them, each returns 1.

#include "addin/qt/addin_library.h"
#include "addin/qt/main_form_window.h"
#include "platform/module_path.h"

extern "C" {
__attribute__((visibility("default"))) int wdAutoOpen(int documentId);
__attribute__((visibility("default"))) int Velorin();
__attribute__((visibility("default"))) int wdAutoRemove(int unused);
}

namespace {

addin::AddinOptions LibraryOptions() {
  addin::AddinOptions options;
  // The file as it was loaded, whole: its folder holds the settings files
  // and its name ("_NL") decides the language.
  options.libraryFile = platform::ModuleFileName(reinterpret_cast<const void*>(&wdAutoOpen));
  options.createWindow = &addin::CreateMainForm;
  return options;
}

// The library's one object: made when the library is loaded, released when
// it is unloaded.
addin::AddinLibrary theLibrary(LibraryOptions());

}  // namespace

int wdAutoOpen(int documentId) { return theLibrary.AutoOpen(documentId); }

int Velorin() { return theLibrary.Command(); }

int wdAutoRemove(int /*unused*/) { return theLibrary.AutoRemove(); }
