// The process-wide table of running objects: a document host registers its
// application object under a name ("Word.Application"), the add-in looks it
// up there and asks it for the interface it speaks.
//
// The host program and the add-in library are separate modules with their
// own copies of static code, so the table itself lives in one small shared
// library that both load (libvelorin_rot.so): one table per process.

#ifndef VELORIN_PLATFORM_ROT_RUNNING_OBJECT_TABLE_H_
#define VELORIN_PLATFORM_ROT_RUNNING_OBJECT_TABLE_H_

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Identifier of the word processor's application interface.
inline constexpr std::string_view kWordApplicationIid =
    "{00020970-0000-0000-C000-000000000046}";
inline constexpr std::string_view kWordApplicationName = "Word.Application";

class RunningObject {
 public:
  virtual ~RunningObject() = default;
  // The object's interface with this identifier (braced, upper-case GUID
  // text), or nullptr when it does not offer it. For kWordApplicationIid a
  // word processor returns its word::Application.
  virtual std::shared_ptr<void> QueryInterface(std::string_view iid) = 0;
};

// Registers `object` under `name`, replacing an earlier one of that name.
void RegisterActiveObject(const std::string& name,
                          std::shared_ptr<RunningObject> object);
void RevokeActiveObject(const std::string& name);
// The object registered under `name`, or nullptr.
std::shared_ptr<RunningObject> GetActiveObject(const std::string& name);

}  // namespace platform

#endif  // VELORIN_PLATFORM_ROT_RUNNING_OBJECT_TABLE_H_
