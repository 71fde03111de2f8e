#pragma once

// The data-file commands of rqm47-cli and the few steps they share.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "cli/cli_common.h"
#include "files/data_file.h"

namespace rqm47::cli {

int RunNew(const QStringList& arguments);
int RunDecode(const QStringList& arguments);
int RunEncode(const QStringList& arguments);
int RunChannels(const QStringList& arguments);
int RunDump(const QStringList& arguments);
int RunInfo(const QStringList& arguments);
int RunDiff(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunSettings(const QStringList& arguments);
int RunSet(const QStringList& arguments);
int RunPrint(const QStringList& arguments);

// A file named on the command line, with the bytes the system gave.
inline std::filesystem::path ToPath(const QString& file) {
#if defined(Q_OS_WIN)
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(ArgumentBytes(file).toStdString());
#endif
}

// Prints "rqm47-cli: <file>: <message> (<detail>)" and returns kExitFailure.
inline int ReportFileError(const QString& file, const rqm47::FileError& error) {
    QString reason = QString::fromStdString(error.message);
    if (!error.detail.empty()) {
        reason += QStringLiteral(" (%1)").arg(QString::fromStdString(error.detail));
    }
    return FileError(file, reason);
}

// The -o option of the commands that write a file.
inline QCommandLineOption OutputOption(const QString& description) {
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, description,
                              QStringLiteral("file"));
}

// The value of the required -o option, or nothing after printing a usage error.
inline std::optional<QString> RequiredOutput(const QCommandLineParser& parser,
                                             const QCommandLineOption& output) {
    const QString file = parser.value(output);
    if (file.isEmpty()) {
        UsageError(QStringLiteral("missing -o <file>; see --help"));
        return std::nullopt;
    }
    return file;
}

// The --lang option of the commands that print the channels' texts.
inline QCommandLineOption LanguageOption(const QString& description) {
    return QCommandLineOption(QStringLiteral("lang"), description, QStringLiteral("language"),
                              QStringLiteral("en"));
}

// Loads `input` for a listing in the language of --lang, warning about out-of-range frequencies
// on stderr. Returns an exit code after printing the error, or nothing on success.
inline std::optional<int> LoadForListing(const QCommandLineParser& parser, const QCommandLineOption& language,
                                         const QString& input, RadioModel& model, ChannelRefresh& refreshed) {
    const QString lang = parser.value(language);
    if (lang != QLatin1String("en") && lang != QLatin1String("zh")) {
        return UsageError(QStringLiteral("--lang takes en or zh, not '%1'").arg(lang));
    }
    model = DefaultModel();
    model.languageIndex = lang == QLatin1String("zh") ? 1 : 0;
    if (auto error = LoadDataFile(model, ToPath(input), &refreshed)) {
        return ReportFileError(input, *error);
    }
    WarnOutOfRange(input, refreshed.clampedCount, model.languageIndex);
    return std::nullopt;
}

// Reads a data file and gives its records 0-255 as stored (4,096 bytes). Returns an exit code
// after printing the error, or nothing on success.
inline std::optional<int> ReadDataFileMemory(const QString& file, Bytes& memory) {
    Bytes bytes;
    if (auto error = ReadDataFile(ToPath(file), 0, bytes)) {
        return ReportFileError(file, *error);
    }
    if (auto error = DecodeDataFile(bytes, 0, memory)) {
        return ReportFileError(file, *error);
    }
    return std::nullopt;
}

// Writes `bytes` to `file` through a temporary file. Returns the exit code.
inline int WriteOutput(const QString& file, std::span<const std::uint8_t> bytes) {
    if (auto error = WriteFileAtomically(ToPath(file), bytes)) {
        return ReportFileError(file, *error);
    }
    return kExitOk;
}

}  // namespace rqm47::cli
