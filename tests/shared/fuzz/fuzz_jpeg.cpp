// libFuzzer entry for the JPEG decoder: clang with -fsanitize=fuzzer (MORVANE_FUZZ=ON).
#include "fuzz_targets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("MORVANE_PIXEL_LIMIT", kFuzzPixelLimit, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzJpeg(data, size);
}
