#pragma once

#include <QDateTime>
#include <QString>

#include "model/radio_model.h"

namespace rqm47::platform {

// How many backups the folder keeps; saving one more removes the oldest.
inline constexpr int kBackupsKept = 50;

// The per-user folder that keeps a copy of every completed read: "backups" in the window's
// application data folder (on Linux ~/.local/share/QN/RQ-M47/backups), the same for the window
// and the command line.
QString BackupFolder();

// Where a backup went, or why it could not be saved (then `path` is empty).
struct SavedBackup {
    QString path;
    QString error;
};

// Saves the model's image as a data file named by the time of the read
// ("read-2026-05-01_14-03-07.dat", a number added when the name is taken) in BackupFolder(),
// then removes the oldest backups beyond kBackupsKept. Other files in the folder are left alone.
SavedBackup SaveReadBackup(const RadioModel& model,
                           const QDateTime& when = QDateTime::currentDateTime());

}  // namespace rqm47::platform
