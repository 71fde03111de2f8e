#pragma once

// The radio commands of rqm47-cli (read, write, tune, emulate) and the exchange run they share.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <csignal>
#include <optional>
#include <string_view>

#include "cli/cli_common.h"
#include "model/catalogue.h"
#include "platform/backup_folder.h"
#include "platform/link_controller.h"
#include "platform/port_names.h"
#include "platform/qt_serial_port.h"
#include "platform/stop_signals.h"

namespace rqm47::cli {

int RunRead(const QStringList& arguments);
int RunWrite(const QStringList& arguments);
int RunEmulate(const QStringList& arguments);
int RunTune(const QStringList& arguments);

inline QCommandLineOption PortOption() {
    return QCommandLineOption(
        QStringLiteral("port"),
        QStringLiteral("The serial port: 1-4 for the system's standard ports (COM1-COM4, "
                       "/dev/ttyS0-/dev/ttyS3), or a device such as /dev/ttyUSB0 or the "
                       "emulator's /dev/pts/N."),
        QStringLiteral("device"));
}

inline QCommandLineOption RetriesOption() {
    return QCommandLineOption(
        QStringLiteral("retries"),
        QStringLiteral("After a time-out or a wrong reply, start the whole transfer again up "
                       "to <n> times (default 0)."),
        QStringLiteral("n"), QStringLiteral("0"));
}

// The --retries value, or nothing after printing a usage error.
inline std::optional<int> ParseRetries(const QCommandLineParser& parser,
                                       const QCommandLineOption& option) {
    bool ok = false;
    const int retries = parser.value(option).toInt(&ok);
    if (!ok || retries < 0) {
        UsageError(QStringLiteral("--retries needs a whole number of 0 or more, not '%1'")
                       .arg(parser.value(option)));
        return std::nullopt;
    }
    return retries;
}

// A catalogue text as a QString.
inline QString CatalogueQText(TextId id, std::uint8_t languageIndex) {
    const std::string_view text = CatalogueText(id, languageIndex);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Names the backup of a read on stderr ("Backup saved: <file>"), or warns why there is none;
// a missing backup does not fail the read.
inline void ReportBackup(const platform::SavedBackup& backup, std::uint8_t languageIndex) {
    if (backup.path.isEmpty()) {
        PrintErrorLine(QStringLiteral("rqm47-cli: warning: ") +
                       CatalogueQText(TextId::kBackupNotSaved, languageIndex)
                           .arg(ShownName(backup.error)));
    } else {
        PrintErrorLine(CatalogueQText(TextId::kBackupSaved, languageIndex)
                           .arg(ShownName(backup.path)));
    }
}

// The --retries value once --port was found given, or nothing after printing a usage error.
inline std::optional<int> ParsePortAndRetries(const QCommandLineParser& parser,
                                              const QCommandLineOption& port,
                                              const QCommandLineOption& retries) {
    if (parser.value(port).isEmpty()) {
        UsageError(QStringLiteral("missing --port <device>; see --help"));
        return std::nullopt;
    }
    return ParseRetries(parser, retries);
}

// What a radio command runs: which exchange, which way, how often a failure is retried, and
// whether a write goes on when the radio's frequency range differs from the image's.
struct LinkRun {
    LinkKind kind = LinkKind::kClone;
    TransferMode mode = TransferMode::kRead;
    int retries = 0;
    bool force = false;
};

// Runs one exchange with the model's image on the port the user named, under the event loop.
// The status log goes to stderr as it grows; a failure is retried `run.retries` times. SIGINT
// and SIGTERM end the exchange as closing it does (the end byte goes out, the port closes).
// Returns kExitOk when the exchange completed, kExitSignalBase + the signal when one stopped
// it, otherwise kExitFailure after printing why.
inline int RunLink(RadioModel& model, const QString& portText, LinkRun run) {
    const QString device = ResolvePortName(portText);
    if (device.isEmpty()) {
        return FileError(portText, QStringLiteral("the system has no standard serial port %1")
                                       .arg(portText));
    }
    QtSerialPort port(device);
    LinkController controller(model, port, run.kind);

    QString printed;  // the part of the status log already on stderr
    QObject::connect(&controller, &LinkController::statusLogChanged,
                     [&printed](const QString& log) {
                         if (log.startsWith(printed)) {
                             PrintError(log.mid(printed.size()));
                         } else {  // a retry starts a fresh log
                             EndErrorLine();
                             PrintError(log);
                         }
                         printed = log;
                     });
    QObject::connect(&controller, &LinkController::questionAsked,
                     [&controller, &run](LinkQuestion question, const QString&) {
                         bool proceed = run.force;
                         if (question == LinkQuestion::kCheckConnection) {
                             proceed = run.retries-- > 0;
                         }
                         controller.answer(proceed ? LinkAnswer::kProceed : LinkAnswer::kCancel);
                     });
    LinkOutcome outcome = LinkOutcome::kCancelled;
    QObject::connect(&controller, &LinkController::finished, [&outcome](LinkOutcome value) {
        outcome = value;
        QCoreApplication::exit(0);
    });
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, [&controller] {
        if (controller.RequestClose() && controller.Link().phase() == LinkPhase::kIdle) {
            QCoreApplication::exit(0);  // nothing was running, so no `finished` follows
        }
    });

    if (run.mode == TransferMode::kRead) {
        controller.startRead();
    } else {
        controller.startWrite();
    }
    QCoreApplication::exec();
    EndErrorLine();

    if (const int signalNumber = stopSignals.Received(); signalNumber != 0) {
        PrintErrorLine(QStringLiteral("rqm47-cli: %1: %2; the transfer was ended")
                           .arg(ShownName(device), signalNumber == SIGINT
                                                       ? QStringLiteral("interrupted")
                                                       : QStringLiteral("terminated")));
        return kExitSignalBase + signalNumber;
    }
    if (outcome == LinkOutcome::kCompleted) {
        return kExitOk;
    }
    const std::optional<TransferError>& error = controller.Link().error();
    if (!error) {
        return FileError(device, QStringLiteral("the transfer was cancelled"));
    }
    switch (error->kind) {
        case TransferErrorKind::kPortUnavailable:
            // The system's text names the device.
            PrintErrorLine(QStringLiteral("rqm47-cli: %1")
                               .arg(ShownName(QString::fromStdString(error->detail))));
            return kExitFailure;
        case TransferErrorKind::kRangeChanged:
            return FileError(device, QStringLiteral("the radio's frequency range differs from "
                                                    "record 208 of the file; nothing was "
                                                    "written (--force writes anyway)"));
        case TransferErrorKind::kNoReply:
        case TransferErrorKind::kWrongReply:
        case TransferErrorKind::kPortFailed:
            break;  // the log on stderr holds the details
    }
    return FileError(device, CatalogueQText(TextId::kCheckConnection, model.languageIndex));
}

}  // namespace rqm47::cli
