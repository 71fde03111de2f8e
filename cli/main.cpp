// rqm47-cli: the command-line face of the programming software. main only dispatches; each
// subcommand lives in a file of its own.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/command_list.h"

namespace {

using rqm47::cli::kCommands;

QString Usage() {
    QString text = QStringLiteral(
        "Usage: rqm47-cli <command> [options]\n"
        "Programming software for the RQ-M47 dual-band handheld radio.\n\n"
        "Commands:\n");
    for (const auto& command : kCommands) {
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(command.name).leftJustified(10))
                    .arg(QString::fromLatin1(command.summary));
    }
    text += QStringLiteral(
        "\nOptions:\n"
        "  -h, --help     Show this help (or a command's: rqm47-cli <command> --help)\n"
        "  -v, --version  Show the version\n");
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A command that paints (print) needs the GUI application, but never a display: it paints
    // offscreen whatever screen there is. Every other command stays with QtCore.
    const bool paints = argc > 1 && std::any_of(kCommands.begin(), kCommands.end(),
                                                [&](const rqm47::cli::Command& command) {
                                                    return command.paints &&
                                                           std::strcmp(argv[1], command.name) == 0;
                                                });
    std::unique_ptr<QCoreApplication> app;
    if (paints) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("rqm47-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RQM47_VERSION));

    // Not QCoreApplication::arguments(): it loses the bytes of names that are not UTF-8.
    const QStringList arguments = rqm47::cli::ProgramArguments(argc, argv);
    if (arguments.size() < 2) {
        rqm47::cli::PrintError(Usage());
        return rqm47::cli::kExitUsage;
    }
    const QString name = arguments.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        rqm47::cli::PrintOut(Usage());
        return rqm47::cli::FinishOutput(rqm47::cli::kExitOk);
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        rqm47::cli::PrintOut(QStringLiteral("rqm47-cli %1\n").arg(QStringLiteral(RQM47_VERSION)));
        return rqm47::cli::FinishOutput(rqm47::cli::kExitOk);
    }
    for (const auto& command : kCommands) {
        if (name == QLatin1String(command.name)) {
            // The command sees "rqm47-cli <command>" as its program name.
            QStringList commandArguments = arguments.mid(2);
            commandArguments.prepend(arguments.at(0) + QLatin1Char(' ') + name);
            return rqm47::cli::FinishOutput(command.run(commandArguments));
        }
    }
    return rqm47::cli::UsageError(QStringLiteral("unknown command '%1'; see --help").arg(name));
}
