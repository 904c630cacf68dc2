#pragma once
// Replays every saved fuzzing input of one corpus folder (seeds and every input that once found a
// fault) through its fuzz target, for the replay tests that run under the sanitizers.
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

using FuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

inline void ReplayCorpus(const QString& folder, FuzzTarget run) {
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(dir.dirName().toStdString() + "/" + name.toStdString());
        run(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    }
}
