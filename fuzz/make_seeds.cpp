// Writes the generated part of the fuzz corpora: the reference table, memo
// file and index the engine targets work on, and settings files as the
// programs write them. Usage: make_seeds FOLDER (one subfolder per target).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/harness/fuzz_scratch.h"
#include "fuzz/harness/reference_table.h"
#include "platform/user_store.h"
#include "settings/default_settings.h"
#include "settings/language.h"
#include "settings/personal_settings.h"
#include "settings/shared_settings.h"

namespace {

void Put(const std::filesystem::path& folder, const std::string& target,
         const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(folder / target);
  fuzz::WriteFile((folder / target / name).string(), bytes);
}

std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const fuzz::ReferenceTable& ref = fuzz::Reference();
  Put(out, "fuzz_table", "reference.dbf", ref.table);
  Put(out, "fuzz_table", "header-only.dbf", ref.table.substr(0, ref.first_record));
  Put(out, "fuzz_memo", "reference.bin", U32(1) + U32(3) + ref.memo);
  Put(out, "fuzz_memo", "far-blocks.bin", U32(2) + U32(40) + ref.memo);
  Put(out, "fuzz_index", "reference.mdx", ref.index);

  // system01.ini to system03.ini as a new installation writes them.
  const SettingsFiles files{fuzz::ScratchFile("settings")};
  std::filesystem::create_directories(files.folder);
  WriteDefaultSettings(files, kDutch, files.folder.string());
  Put(out, "fuzz_profile", "system01.ini", fuzz::ReadFile(files.System01().string()));
  Put(out, "fuzz_profile", "system02.ini", fuzz::ReadFile(files.System02().string()));
  Put(out, "fuzz_profile", "system03.ini", fuzz::ReadFile(files.System03().string()));
  Put(out, "fuzz_composer", "layouts.txt",
      "\x05\x40\n{1}\nFirma\nStraat\n12-3\nA\n1234 AB\nNL\n" +
          fuzz::ReadFile(files.System02().string()));

  SharedSettings settings = LoadSharedSettings(files);
  settings.PersonalSettingsSave = true;
  const std::string personal = fuzz::ScratchFile("personal-settings.ini");
  SavePersonalSettings(settings, platform::UserStore(personal));
  Put(out, "fuzz_personal_settings", "saved.ini", fuzz::ReadFile(personal));
  return 0;
}
