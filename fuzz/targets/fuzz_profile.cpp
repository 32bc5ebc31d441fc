// libFuzzer entry point; what one input does: fuzz/harness/text_inputs.h.

#include "fuzz/harness/text_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunProfileFile(data, size);
  return 0;
}
