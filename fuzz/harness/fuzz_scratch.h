// A scratch folder for the whole run of a fuzz target (or a replay test):
// the files each input becomes are written here, over the last input's.

#ifndef VELORIN_FUZZ_HARNESS_FUZZ_SCRATCH_H_
#define VELORIN_FUZZ_HARNESS_FUZZ_SCRATCH_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The folder, made on first use and removed when the process ends.
const std::string& ScratchFolder();
std::string ScratchFile(const std::string& name);

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// The input cut into parts at '\n', at most `count` of them; the last part
// keeps the rest (line ends included). Missing parts are empty.
std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size,
                                         size_t count);

}  // namespace fuzz

#endif  // VELORIN_FUZZ_HARNESS_FUZZ_SCRATCH_H_
