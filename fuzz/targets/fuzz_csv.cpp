// libFuzzer entry point; what one input does: fuzz/harness/exchange_inputs.h.

#include "fuzz/harness/exchange_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunCsvFile(data, size);
  return 0;
}
