// A scratch program folder holding the three settings files.

#ifndef VELORIN_TESTS_SETTINGS_SETTINGS_FIXTURE_H_
#define VELORIN_TESTS_SETTINGS_SETTINGS_FIXTURE_H_

#include <gtest/gtest.h>

#include "settings/settings_files.h"
#include "tests/platform/scratch_folder.h"

class SettingsTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
  SettingsFiles files_{folder_.path()};
};

#endif  // VELORIN_TESTS_SETTINGS_SETTINGS_FIXTURE_H_
