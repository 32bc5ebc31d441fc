// Inputs with which the fuzz targets (fuzz/, scripts/fuzz) once found a
// fault, replayed through the same harness: each one must now end in values
// or engine errors. The sanitizer build is what shows a read out of bounds
// or undefined behaviour; a hang runs into the test's time-out.
//
// tests/fixtures/fuzz-findings holds one folder per target, named as the
// target (fuzz_table, fuzz_memo, ...), with the inputs as found.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/harness/engine_inputs.h"
#include "fuzz/harness/text_inputs.h"

namespace {

using Run = void (*)(const uint8_t*, size_t);

const std::map<std::string, Run>& Targets() {
  static const std::map<std::string, Run> targets = {
      {"fuzz_table", fuzz::RunTableFile},
      {"fuzz_memo", fuzz::RunMemoFile},
      {"fuzz_index", fuzz::RunIndexFile},
      {"fuzz_expression", fuzz::RunExpression},
      {"fuzz_while_scope", fuzz::RunWhileScope},
      {"fuzz_semaphore", fuzz::RunSemaphoreFile},
      {"fuzz_profile", fuzz::RunProfileFile},
      {"fuzz_personal_settings", fuzz::RunPersonalSettingsFile},
      {"fuzz_kix", fuzz::RunKixFields},
      {"fuzz_composer", fuzz::RunComposerFields},
  };
  return targets;
}

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs every input in root/TARGET/ through that target's harness function.
void ReplayFolders(const std::filesystem::path& root) {
  for (const auto& folder : std::filesystem::directory_iterator(root)) {
    if (!folder.is_directory()) continue;
    const auto target = Targets().find(folder.path().filename().string());
    ASSERT_NE(target, Targets().end()) << "no fuzz target named " << folder.path();
    for (const auto& input : std::filesystem::directory_iterator(folder.path())) {
      SCOPED_TRACE(input.path().string());
      const std::vector<uint8_t> bytes = Bytes(input.path());
      target->second(bytes.data(), bytes.size());
    }
  }
}

TEST(FuzzFindings, EveryFoundInputNowEndsInValuesOrErrors) {
  ReplayFolders(std::filesystem::path(VELORIN_SOURCE_DIR) / "tests/fixtures/fuzz-findings");
}

// The hand-made seeds (level-7 and dBASE II tables, the other memo layouts,
// odd settings files) keep the harness itself working between fuzz runs.
TEST(FuzzFindings, SeedsRunThroughTheHarness) {
  ReplayFolders(std::filesystem::path(VELORIN_SOURCE_DIR) / "fuzz/seeds");
}

}  // namespace
