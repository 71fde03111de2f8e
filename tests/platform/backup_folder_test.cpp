// The backup folder: one data file per read, named by its time, the newest 50 kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/data_file.h"
#include "platform/backup_folder.h"
#include "support/serial_fakes.h"

namespace rqm47 {
namespace {

TEST(BackupFolderTest, KeepsTheNewestFiftyReadsAndLeavesOtherFilesAlone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Pointing XDG_DATA_HOME at a temporary folder makes BackupFolder resolve under it.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    ASSERT_EQ(platform::BackupFolder(), home.path() + QStringLiteral("/QN/RQ-M47/backups"));

    // The pattern image gives the backup content that differs from the start-up image.
    RadioModel model = DefaultModel();
    model.radioImage = test::PatternImage(7);
    const QDateTime start(QDate(2026, 5, 1), QTime(14, 3, 7));
    const platform::SavedBackup first = platform::SaveReadBackup(model, start);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    // The name carries the read's date and time, and the file holds exactly EncodeDataFile's bytes
    // for the model.
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("read-2026-05-01_14-03-07.dat"));
    QFile file(first.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    const Bytes expected = EncodeDataFile(model);
    EXPECT_EQ(stored, QByteArray(reinterpret_cast<const char*>(expected.data()),
                                 static_cast<qsizetype>(expected.size())));

    // A second read in the same second gets a name of its own.
    const platform::SavedBackup twin = platform::SaveReadBackup(model, start);
    EXPECT_EQ(QFileInfo(twin.path).fileName(), QStringLiteral("read-2026-05-01_14-03-07_2.dat"));

    const QDir folder(platform::BackupFolder());
    QFile other(folder.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // Fifty more reads a minute apart make 52 backups, so the two from 14:03:07 are the oldest and
    // are pruned, while notes.txt, which does not match read-*.dat, must survive.
    for (int minute = 1; minute <= platform::kBackupsKept; ++minute) {
        ASSERT_FALSE(platform::SaveReadBackup(model, start.addSecs(60 * minute)).path.isEmpty());
    }
    // Sorting by name is time order because the name's fields run from year to second.
    const QStringList kept = folder.entryList({QStringLiteral("read-*.dat")}, QDir::Files,
                                              QDir::Name);
    ASSERT_EQ(kept.size(), platform::kBackupsKept);
    EXPECT_EQ(kept.front(), QStringLiteral("read-2026-05-01_14-04-07.dat"));
    EXPECT_TRUE(other.exists());
    // Clearing the variable keeps the temporary location from reaching later tests.
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace rqm47
