/*
 * Copies the 26 address-shaping settings between SharedSettings and the per-user store, in the
 * fixed order of kNames. Each name is mapped to its table field by matching section plus key.
 */
#include "settings/personal_settings.h"

#include <array>

#include "settings/general_setting_fields.h"

namespace {

// Each name must equal a field's section followed by its key, because the loops below use
// FieldNamed's result directly. Section 6 has no names here.
constexpr std::array<std::string_view, 26> kNames = {
    "31", "41", "51", "32", "42", "58", "33", "43", "52", "53", "54", "55", "56",
    "57", "510", "34", "35", "36", "37", "59", "44", "45", "46", "47", "71", "72",
};

const GeneralSettingField* FieldNamed(std::string_view name) {
  for (const GeneralSettingField& f : GeneralSettingFields()) {
    // HasName needs the lengths to add up, so "510" matches only [5] 10 and never [5] 1.
    if (f.HasName(name)) return &f;
  }
  return nullptr;
}

}  // namespace

std::span<const std::string_view> PersonalValueNames() { return kNames; }

void LoadPersonalSettings(SharedSettings& settings, const platform::UserStore& store) {
  if (!settings.PersonalSettingsAvailable || !store.KeyExists()) return;
  for (const std::string_view name : kNames) {
    const auto value = store.ReadInteger(name);
    // Returning at the first missing value keeps the values already applied and skips every later
    // name.
    if (!value) return;
    FieldNamed(name)->Set(settings, *value);
  }
}

void SavePersonalSettings(const SharedSettings& settings, platform::UserStore store) {
  // The key is opened with create; when it cannot be opened, nothing is written.
  if (!settings.PersonalSettingsSave || !store.Open(/*create=*/true)) return;
  for (const std::string_view name : kNames) {
    if (!store.WriteInteger(name, FieldNamed(name)->Get(settings))) return;
  }
}

void DiscardPersonalSettings(platform::UserStore store) { store.DeleteKey(); }
