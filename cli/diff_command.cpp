// rqm47-cli diff A.dat B.dat: the bytes that differ between two data files.
#include "cli/file_commands.h"
#include "files/image_changes.h"
#include "files/memory_report.h"

namespace rqm47::cli {

// Has two modes over the same two files. With --fields it loads both into models and compares them
// field by field. Without it, it compares the two 4,096-byte memories byte by byte.
int RunDiff(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints one line per run of differing bytes in records 0-255 of two "
                       "data files: address, old bytes -> new bytes, and the fields they "
                       "belong to. Prints nothing when the files hold the same memory.\n\n"
                       "With --fields, prints what changes as the program shows it instead: one "
                       "line per channel field (\"CH 12 RX Freq 145.50000 \u2192 146.52000\") "
                       "and per settings key (\"squelch-level 5 \u2192 3\"), as the window's "
                       "review before a write does."));
    parser.addPositionalArgument(QStringLiteral("A.dat"), QStringLiteral("The old data file."));
    parser.addPositionalArgument(QStringLiteral("B.dat"), QStringLiteral("The new data file."));
    const QCommandLineOption fields(QStringLiteral("fields"),
                                    QStringLiteral("List the changed channel and settings "
                                                   "fields in place of the bytes."));
    parser.addOption(fields);
    // A non-negative result ends the command with that code; with 2, both A.dat and B.dat must be
    // given.
    if (const int code = ParseCommandLine(parser, arguments, 2); code >= 0) {
        return code;
    }
    if (parser.isSet(fields)) {
        // Both sides start from DefaultModel before loading, as the other commands do, so the two
        // models are compared from the same starting state.
        RadioModel before = DefaultModel();
        RadioModel after = DefaultModel();
        const QStringList files = parser.positionalArguments();
        // The first file that fails ends the command, so B.dat is not read when A.dat fails.
        if (auto error = LoadDataFile(before, ToPath(files.at(0)))) {
            return ReportFileError(files.at(0), *error);
        }
        if (auto error = LoadDataFile(after, ToPath(files.at(1)))) {
            return ReportFileError(files.at(1), *error);
        }
        QString text;
        // ImageChanges gives one line per changed channel field or settings key. The lines are
        // joined with newlines, so files that hold the same values give an empty text.
        for (const std::string& line : ImageChanges(before, after)) {
            text += QString::fromStdString(line) + QLatin1Char('\n');
        }
        PrintOut(text);
        // The exit code is kExitOk whether or not the files differ, in both modes.
        return kExitOk;
    }
    Bytes before;
    Bytes after;
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), before)) {
        return *code;
    }
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(1), after)) {
        return *code;
    }
    // Each MemoryView covers exactly kRadioMemorySize bytes, which relies on both buffers holding
    // the 4,096 bytes that ReadDataFileMemory gives on success.
    PrintOut(QString::fromStdString(MemoryDiff(MemoryView(before.data(), kRadioMemorySize),
                                               MemoryView(after.data(), kRadioMemorySize))));
    return kExitOk;
}

}  // namespace rqm47::cli
