// The user's own overrides of the address-shaping settings (sections 3, 4, 5
// and 7 of system01.ini), kept in the per-user store under value names made
// of section and key number ("31" is [3] 1, "510" is [5] 10). They are read
// and written in one fixed order, and reading stops at the first value that
// is missing or damaged, so a gap hides every value after it in that order.

#ifndef VELORIN_SETTINGS_PERSONAL_SETTINGS_H_
#define VELORIN_SETTINGS_PERSONAL_SETTINGS_H_

#include <span>
#include <string_view>

#include "platform/user_store.h"
#include "settings/shared_settings.h"

// The 26 value names in the order of reading and writing.
std::span<const std::string_view> PersonalValueNames();

// Applies the stored values on top of `settings` (booleans: any non-zero
// number is true). Does nothing when PersonalSettingsAvailable is false or
// the key does not exist; stops silently at the first missing or non-numeric
// value, keeping the values applied before it.
void LoadPersonalSettings(SharedSettings& settings,
                          const platform::UserStore& store =
                              platform::UserStore::CurrentUser());

// Stores the 26 values, creating the key when missing. Does nothing when
// PersonalSettingsSave is false. Stops silently at the first write that
// fails; the values written before it stay.
void SavePersonalSettings(const SharedSettings& settings,
                          platform::UserStore store =
                              platform::UserStore::CurrentUser());

// Deletes the key with all its values.
void DiscardPersonalSettings(platform::UserStore store =
                                 platform::UserStore::CurrentUser());

#endif  // VELORIN_SETTINGS_PERSONAL_SETTINGS_H_
