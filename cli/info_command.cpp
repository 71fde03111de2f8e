// rqm47-cli info IN.dat: what a dealer checks at a glance.
#include "cli/file_commands.h"
#include "files/memory_report.h"
#include "model/frequency.h"

namespace rqm47::cli {

int RunInfo(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the channel count, the used channels, the band limits, the "
                       "power-on message and the VFO bands of a data file."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const QString input = parser.positionalArguments().at(0);
    RadioModel model;
    ResetBandLimits(model);
    BuildDefaultImage(model);
    StderrRangeReporter reporter(input);
    model.rangeReporter = &reporter;
    std::vector<ChannelRow> rows;
    if (auto error = LoadDataFile(model, ToPath(input), &rows)) {
        return ReportFileError(input, *error);
    }
    PrintOut(QString::fromStdString(ImageSummary(model, rows)));
    return kExitOk;
}

}  // namespace rqm47::cli
