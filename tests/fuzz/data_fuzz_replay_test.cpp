// Replays every saved fuzzing input of the data files and the harvest (seeds and every input that
// once found a fault) through the fuzz targets, under the sanitizers.
#include "data_targets.h"
#include "fuzzreplay.h"

namespace {

TEST(DataFuzzReplay, SavedInputsAreReadOrRefusedCleanly) {
    const std::pair<const char*, FuzzTarget> targets[] = {
        {"piclist", FuzzPictureList},     {"tasklist", FuzzTaskList},
        {"taskstorage", FuzzTaskStorage}, {"inistore", FuzzIniStore},
        {"harvest", FuzzHarvest},         {"noticerepeat", FuzzRepeatingNotices},
        {"holidays", FuzzHolidays}};
    for (const auto& [folder, run] : targets)
        ReplayCorpus(QStringLiteral(MORVANE_DATA_FUZZ_CORPUS "/") + folder, run);
    QDir(QString::fromUtf8(FuzzScratchFolder())).removeRecursively();
}

} // namespace
