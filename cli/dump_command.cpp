// rqm47-cli dump IN.dat: the radio memory of a data file in hex.
#include "cli/file_commands.h"
#include "files/memory_report.h"

namespace rqm47::cli {

// Decodes the data file's memory and prints MemoryDump's text of it to stdout.
int RunDump(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints records 0-255 of a data file as stored: 256 lines of a "
                       "three-digit hex address and 16 bytes."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    Bytes memory;
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), memory)) {
        return *code;
    }
    // The view spans the whole memory: 256 lines of 16 bytes is 256 × 16 = 4,096 bytes, which is
    // kRadioMemorySize.
    PrintOut(QString::fromStdString(MemoryDump(MemoryView(memory.data(), kRadioMemorySize))));
    return kExitOk;
}

}  // namespace rqm47::cli
