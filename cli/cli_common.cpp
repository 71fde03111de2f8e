#include "cli/cli_common.h"

#include <QCoreApplication>
#include <cstdio>

namespace rqm47::cli {

void PrintOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void PrintError(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

int UsageError(const QString& message) {
    PrintError(QStringLiteral("rqm47-cli: %1\n").arg(message));
    return kExitUsage;
}

int FileError(const QString& file, const QString& reason) {
    PrintError(QStringLiteral("rqm47-cli: %1: %2\n").arg(file, reason));
    return kExitFailure;
}

int ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments, int positional) {
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        return UsageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        // The parser names the program by its path; the command's own name reads better.
        QString text = parser.helpText();
        const QString program = QCoreApplication::arguments().value(0);
        const qsizetype at = text.indexOf(program);
        if (!program.isEmpty() && at >= 0) {
            text.replace(at, program.size(), QStringLiteral("rqm47-cli ") + arguments.value(0).section(u' ', -1));
        }
        PrintOut(text);
        return kExitOk;
    }
    if (parser.positionalArguments().size() != positional) {
        return UsageError(QStringLiteral("expected %1 argument(s), got %2; see --help")
                              .arg(positional)
                              .arg(parser.positionalArguments().size()));
    }
    return -1;
}

void StderrRangeReporter::ReportOutOfRange(std::string_view message) {
    PrintError(QStringLiteral("rqm47-cli: warning: %1: %2\n")
                   .arg(context_, QString::fromUtf8(message.data(),
                                                    static_cast<qsizetype>(message.size()))));
}

}  // namespace rqm47::cli
