// rqm47-cli decode IN.dat -o MEM.bin: the 4,096 bytes of radio memory a data file holds.
#include "cli/file_commands.h"

namespace rqm47::cli {

// Reads the data file through ReadDataFileMemory, which prints its own errors, and writes the
// 4,096 bytes it gives to the -o file unchanged through WriteOutput.
int RunDecode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes records 0-255 of a data file as 4,096 bytes in radio-address "
                       "order, exactly as the file stores them."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    const QCommandLineOption output = OutputOption(QStringLiteral("The memory file to write."));
    parser.addOption(output);
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    // When -o is missing or empty, RequiredOutput has already printed the usage error, so only
    // kExitUsage is left to return.
    const auto file = RequiredOutput(parser, output);
    if (!file) {
        return kExitUsage;
    }
    Bytes memory;
    // An engaged optional is an exit code for an error already printed. An empty one means memory
    // holds records 0-255.
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), memory)) {
        return *code;
    }
    return WriteOutput(*file, memory);
}

}  // namespace rqm47::cli
