// libFuzzer entry point; what one input does: fuzz/harness/engine_inputs.h.

#include "fuzz/harness/engine_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunSemaphoreFile(data, size);
  return 0;
}
