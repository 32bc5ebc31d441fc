// The event types of the table component.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_EVENTS_H_
#define VELORIN_ENGINE_COMPONENT_TZ_EVENTS_H_

#include <functional>
#include <string>

class TTzFileDataSet;

// A lock that an Insert, Post, Delete or Restore through the data set needs
// was refused. Setting `retry` to true tries the lock (and the operation)
// again; leaving it false gives the operation up.
using TTzLockFailedEvent =
    std::function<void(TTzFileDataSet& sender, bool& retry)>;

// Before the production index `name` is built: setting `canMake` to false
// skips the build, and the table is opened without an index.
using TBeforeMakeIndexEvent =
    std::function<void(const std::string& name, bool& canMake)>;

// After the production index `name` was built.
using TAfterMakeIndexEvent = std::function<void(const std::string& name)>;

#endif  // VELORIN_ENGINE_COMPONENT_TZ_EVENTS_H_
