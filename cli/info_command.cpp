// rqm47-cli info IN.dat: what a dealer checks at a glance.
#include "cli/file_commands.h"
#include "files/memory_report.h"

namespace rqm47::cli {

// Loads the file, builds ImageSummary's text, and warns about out-of-range frequencies on stderr
// before the summary goes to stdout.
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
    RadioModel model = DefaultModel();
    ChannelRefresh refreshed;
    if (auto error = LoadDataFile(model, ToPath(input), &refreshed)) {
        return ReportFileError(input, *error);
    }
    // clamped starts with the load's count and is passed to ImageSummary by pointer.
    // WarnOutOfRange therefore gets the count as ImageSummary leaves it, not the raw count from
    // loading.
    int clamped = refreshed.clampedCount;
    const std::string summary = ImageSummary(model, refreshed.rows, &clamped);
    WarnOutOfRange(input, clamped, model.languageIndex);
    PrintOut(QString::fromStdString(summary));
    return kExitOk;
}

}  // namespace rqm47::cli
