// rqm47-cli diff A.dat B.dat: the bytes that differ between two data files.
#include "cli/file_commands.h"
#include "files/memory_report.h"

namespace rqm47::cli {

int RunDiff(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints one line per run of differing bytes in records 0-255 of two "
                       "data files: address, old bytes -> new bytes, and the fields they "
                       "belong to. Prints nothing when the files hold the same memory."));
    parser.addPositionalArgument(QStringLiteral("A.dat"), QStringLiteral("The old data file."));
    parser.addPositionalArgument(QStringLiteral("B.dat"), QStringLiteral("The new data file."));
    if (const int code = ParseCommandLine(parser, arguments, 2); code >= 0) {
        return code;
    }
    Bytes before;
    Bytes after;
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), before)) {
        return *code;
    }
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(1), after)) {
        return *code;
    }
    PrintOut(QString::fromStdString(MemoryDiff(MemoryView(before.data(), kRadioMemorySize),
                                               MemoryView(after.data(), kRadioMemorySize))));
    return kExitOk;
}

}  // namespace rqm47::cli
