// rqm47-cli new -o OUT.dat: the default image as a data file.
#include "cli/file_commands.h"

namespace rqm47::cli {

// Reads no input file. DefaultModel is encoded straight into a data file at -o, written by
// WriteOutput through a temporary file.
int RunNew(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the factory-default image (no channels, built-in bands) as a "
                       "data file."));
    const QCommandLineOption output = OutputOption(QStringLiteral("The data file to write."));
    parser.addOption(output);
    if (const int code = ParseCommandLine(parser, arguments, 0); code >= 0) {
        return code;
    }
    const auto file = RequiredOutput(parser, output);
    if (!file) {
        return kExitUsage;
    }
    // Each run gives the same default image, so two outputs of this command hold the same records.
    return WriteOutput(*file, EncodeDataFile(DefaultModel()));
}

}  // namespace rqm47::cli
