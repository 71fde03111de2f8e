#include "platform/backup_folder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "files/data_file.h"

namespace rqm47::platform {
namespace {

const QString kPrefix = QStringLiteral("read-");
const QString kSuffix = QStringLiteral(".dat");

// Removes the oldest backups (by name, which sorts by time) beyond kBackupsKept.
void PruneBackups(const QDir& folder) {
    const QStringList names =
        folder.entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + kBackupsKept < names.size(); ++i) {
        QFile::remove(folder.filePath(names.at(i)));
    }
}

}  // namespace

QString BackupFolder() {
    // The window's AppDataLocation (organisation "QN", application "RQ-M47") spelled out, so
    // the command line, whose application name differs, keeps its backups in the same place.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/QN/RQ-M47/backups");
}

SavedBackup SaveReadBackup(const RadioModel& model, const QDateTime& when) {
    const QDir folder(BackupFolder());
    if (!folder.mkpath(QStringLiteral("."))) {
        return {{}, QStringLiteral("cannot create the folder %1").arg(folder.path())};
    }
    const QString stem = kPrefix + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString path = folder.filePath(stem + kSuffix);
    for (int n = 2; QFile::exists(path); ++n) {
        path = folder.filePath(stem + QStringLiteral("_%1").arg(n) + kSuffix);
    }
    const Bytes bytes = EncodeDataFile(model);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    }
    PruneBackups(folder);
    return {path, {}};
}

}  // namespace rqm47::platform
