// Replays every saved fuzzing input of the data files and the harvest (seeds and every input that
// once found a fault) through the fuzz targets, under the sanitizers.
#include "data_targets.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DataFuzzReplay, SavedInputsAreReadOrRefusedCleanly) {
    struct Target {
        const char* folder;
        int (*run)(const std::uint8_t*, std::size_t);
    };
    const Target targets[] = {{"piclist", FuzzPictureList},
                              {"tasklist", FuzzTaskList},
                              {"taskstorage", FuzzTaskStorage},
                              {"inistore", FuzzIniStore},
                              {"harvest", FuzzHarvest}};
    for (const Target& t : targets) {
        const QDir dir(QStringLiteral(MORVANE_DATA_FUZZ_CORPUS "/") + t.folder);
        const QStringList files = dir.entryList(QDir::Files);
        EXPECT_FALSE(files.isEmpty()) << dir.path().toStdString();
        for (const QString& name : files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            const QByteArray bytes = file.readAll();
            SCOPED_TRACE(std::string(t.folder) + "/" + name.toStdString());
            t.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
        }
    }
    QDir(QString::fromUtf8(FuzzScratchFolder())).removeRecursively();
}

} // namespace
