#include "engine/component/tz_dbf.h"

TTzDbf::TTzDbf(engine::Engine& engine, platform::DialogService& dialogs,
               std::string name)
    : TTzFileDataSet(engine, dialogs, std::move(name)) {}

TTzDbf::~TTzDbf() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; the engine has recorded the error.
  }
}
