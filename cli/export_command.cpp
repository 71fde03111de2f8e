// rqm47-cli export IN.dat -o OUT.csv: the used channels in the interchange CSV columns.
#include "cli/file_commands.h"
#include "files/channel_interchange.h"

namespace rqm47::cli {

// Loads the data file into a default model and hands it to ExportInterchangeCsvFile, which writes
// the CSV to the -o path itself rather than through WriteOutput.
int RunExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the used channels of a data file as a channel list in the 21 "
                       "CSV columns that multi-radio programming tools share (Location, Name, "
                       "Frequency, Duplex, Offset, Tone, ...), frequencies exactly as stored."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    const QCommandLineOption output = OutputOption(QStringLiteral("The CSV file to write."));
    parser.addOption(output);
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const auto file = RequiredOutput(parser, output);
    if (!file) {
        return kExitUsage;
    }
    const QString input = parser.positionalArguments().at(0);
    RadioModel model = DefaultModel();
    // Load errors name the input file and write errors name the output file, so the message tells
    // which of the two failed.
    if (auto error = LoadDataFile(model, ToPath(input))) {
        return ReportFileError(input, *error);
    }
    // Nothing is written when loading fails, because the command returns before this call.
    if (auto error = ExportInterchangeCsvFile(model, ToPath(*file))) {
        return ReportFileError(*file, *error);
    }
    return kExitOk;
}

}  // namespace rqm47::cli
