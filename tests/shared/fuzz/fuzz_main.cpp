// libFuzzer entry for one decoder, chosen when it is built: MORVANE_FUZZ_TARGET names one of the
// functions of fuzz_targets.h. Built by clang with -fsanitize=fuzzer (MORVANE_FUZZ=ON).
#include "fuzz_targets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("MORVANE_PIXEL_LIMIT", kFuzzPixelLimit, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return MORVANE_FUZZ_TARGET(data, size);
}
