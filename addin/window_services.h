// What the add-in's windows may use of its state, as the browser asks for
// it: the add-in's own implementation of browser::AddinServices. The state
// stays the add-in's; the windows change the in-memory settings only
// through the calls below.

#ifndef VELORIN_ADDIN_WINDOW_SERVICES_H_
#define VELORIN_ADDIN_WINDOW_SERVICES_H_

#include "addin/addin_state.h"
#include "browser/common/addin_services.h"

namespace addin {

class WindowServices : public browser::AddinServices {
 public:
  // Over `state`, which outlives the services.
  explicit WindowServices(AddinState& state) : state_(state) {}

  int Language() const override { return state_.Language; }
  const std::string& ProgramFolder() const override { return state_.ProgramFolder; }
  const std::optional<SettingsFiles>& Files() const override { return state_.Files; }
  const SharedSettings& Settings() const override { return state_.Settings; }
  int DefaultWritingStyle() const override { return state_.WritingStyle; }
  void ReloadSettings() override;
  void ReloadSharedSettings() override;
  void UseSettings(const SharedSettings& settings) override;

  platform::DialogService& Dialogs() override;
  data::TfrmDM* DataModule() override { return state_.DataModule.get(); }
  engine::Engine& Engine() override { return state_.Engine; }
  word::Application* WordApplication() override { return state_.WordApplication.get(); }

 private:
  AddinState& state_;
};

}  // namespace addin

#endif  // VELORIN_ADDIN_WINDOW_SERVICES_H_
