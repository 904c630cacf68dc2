// Replays every saved fuzzing input (seeds and every input that once crashed a decoder) through
// the fuzz targets: each must end in a picture or a clear error, under the sanitizers.
#include "fuzz/fuzz_targets.h"
#include "fuzzreplay.h"

namespace {

TEST(FuzzReplay, SavedInputsDecodeOrFailCleanly) {
    const std::pair<const char*, FuzzTarget> targets[] = {{"bmp", FuzzBmp},
                                                          {"gif", FuzzGif},
                                                          {"jpeg", FuzzJpeg},
                                                          {"png", FuzzPng},
                                                          {"webp", FuzzWebp},
                                                          {"avif", FuzzAvif},
                                                          {"heif", FuzzHeif},
                                                          {"heifassembly", FuzzHeifAssembly},
                                                          {"avifassembly", FuzzAvifAssembly},
                                                          {"webpanimation", FuzzWebpAnimation}};
    qputenv("MORVANE_PIXEL_LIMIT", kFuzzPixelLimit);
    for (const auto& [folder, run] : targets)
        ReplayCorpus(QStringLiteral(MORVANE_FUZZ_CORPUS "/") + folder, run);
    qunsetenv("MORVANE_PIXEL_LIMIT");
}

} // namespace
