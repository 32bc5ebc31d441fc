// What the fuzz targets of the settings files and the address output do
// with one input each (replayed by the tests as well). A broken promise of
// the code under test (a round trip that does not hold) aborts, so that the
// fuzzer keeps the input.

#ifndef VELORIN_FUZZ_HARNESS_TEXT_INPUTS_H_
#define VELORIN_FUZZ_HARNESS_TEXT_INPUTS_H_

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input is a profile (INI) file: parsed, written back unchanged, every
// value read, then edited in memory and on disk.
void RunProfileFile(const uint8_t* data, size_t size);

// The input is the per-user settings file: the personal settings are loaded
// from it, saved back and composed with.
void RunPersonalSettingsFile(const uint8_t* data, size_t size);

// Five lines: country code, postcode, house number, addition and street,
// made into a KIX code and its bars.
void RunKixFields(const uint8_t* data, size_t size);

// The first line's first bytes pick the settings and choices; the other
// lines are the field texts of the three records, reused in turn until
// every field has one. From a line starting with '[' on, the rest is the
// country layout file.
void RunComposerFields(const uint8_t* data, size_t size);

}  // namespace fuzz

#endif  // VELORIN_FUZZ_HARNESS_TEXT_INPUTS_H_
