// libFuzzer entry for one data-file target, chosen when it is built: MORVANE_FUZZ_TARGET names
// one of the functions of data_targets.h. Built by clang with -fsanitize=fuzzer (MORVANE_FUZZ=ON).
#include "data_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return MORVANE_FUZZ_TARGET(data, size);
}
