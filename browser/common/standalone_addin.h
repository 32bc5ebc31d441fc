// The windows' add-in services over state of their own, for the programs
// that show the windows without the add-in library: the screen renderers,
// the benchmarks and the tests. Whoever makes it fills the fields (the data
// module through data::CreateDataModule over `engine`).

#ifndef VELORIN_BROWSER_COMMON_STANDALONE_ADDIN_H_
#define VELORIN_BROWSER_COMMON_STANDALONE_ADDIN_H_

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "browser/common/addin_services.h"
#include "data/data_module.h"
#include "engine/engine.h"
#include "settings/language.h"

namespace browser {

class StandaloneAddin : public AddinServices {
 public:
  int Language() const override { return language; }
  const std::string& ProgramFolder() const override { return programFolder; }
  const std::optional<SettingsFiles>& Files() const override { return files; }
  const SharedSettings& Settings() const override { return settings; }
  int DefaultWritingStyle() const override { return writingStyle; }
  void ReloadSettings() override { ReloadAddinSettings(files, settings, writingStyle); }
  void ReloadSharedSettings() override {
    if (files) settings = LoadSharedSettings(*files);
  }
  void UseSettings(const SharedSettings& value) override { settings = value; }
  platform::DialogService& Dialogs() override {
    if (dialogs == nullptr) throw std::logic_error("no message boxes given");
    return *dialogs;
  }
  data::TfrmDM* DataModule() override { return dataModule.get(); }
  engine::Engine& Engine() override { return engine; }
  word::Application* WordApplication() override { return wordApplication.get(); }

  int language = kEnglish;
  std::string programFolder;
  std::optional<SettingsFiles> files;
  SharedSettings settings;
  int writingStyle = 0;
  platform::DialogService* dialogs = nullptr;
  std::shared_ptr<word::Application> wordApplication;
  // The engine goes after the data module, whose tables it holds.
  engine::Engine engine;
  std::unique_ptr<data::TfrmDM> dataModule;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_COMMON_STANDALONE_ADDIN_H_
