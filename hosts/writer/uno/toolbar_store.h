// What the command dispatcher needs of the word processor's toolbars. Names
// are UTF-8.

#ifndef VELORIN_HOSTS_WRITER_UNO_TOOLBAR_STORE_H_
#define VELORIN_HOSTS_WRITER_UNO_TOOLBAR_STORE_H_

#include <string>
#include <vector>

namespace writer {

class ToolbarStore {
 public:
  virtual ~ToolbarStore() = default;
  // Every toolbar's name, in a fixed order (index 1 is the first).
  virtual std::vector<std::string> Names() = 0;
  // A new, empty toolbar of that name; kept in the user's profile.
  virtual void Create(const std::string& name) = 0;
  // One text button running `commandUrl` on the toolbar named exactly
  // `toolbar`; false when there is none.
  virtual bool AddButton(const std::string& toolbar, const std::string& commandUrl,
                         const std::string& label) = 0;
  // Shows the toolbar, docked at the top; false when there is none.
  virtual bool Place(const std::string& toolbar) = 0;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_TOOLBAR_STORE_H_
