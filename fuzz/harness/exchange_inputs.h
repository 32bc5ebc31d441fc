// What one fuzz input does to the readers of exchange files: read, map
// onto the tables, write back.

#ifndef VELORIN_FUZZ_HARNESS_EXCHANGE_INPUTS_H_
#define VELORIN_FUZZ_HARNESS_EXCHANGE_INPUTS_H_

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The input as a vCard file: every card mapped and its entry written as
// vCard 4.0 again.
void RunVCardFile(const uint8_t* data, size_t size);

// The input as a CSV file: the header mapped, every row mapped and written
// in our own CSV format.
void RunCsvFile(const uint8_t* data, size_t size);

}  // namespace fuzz

#endif  // VELORIN_FUZZ_HARNESS_EXCHANGE_INPUTS_H_
