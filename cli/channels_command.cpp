// rqm47-cli channels IN.dat [--lang en|zh]: the used channels as CSV.
#include "cli/file_commands.h"
#include "files/channel_csv.h"

namespace rqm47::cli {

int RunChannels(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the used channels of a data file as CSV, with the texts the "
                       "channel grid shows. Out-of-range frequencies are warned about on "
                       "stderr."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    const QCommandLineOption language(QStringLiteral("lang"),
                                      QStringLiteral("Language of the texts: en or zh."),
                                      QStringLiteral("language"), QStringLiteral("en"));
    parser.addOption(language);
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const QString lang = parser.value(language);
    if (lang != QLatin1String("en") && lang != QLatin1String("zh")) {
        return UsageError(QStringLiteral("--lang takes en or zh, not '%1'").arg(lang));
    }
    const QString input = parser.positionalArguments().at(0);
    RadioModel model = DefaultModel();
    model.languageIndex = lang == QLatin1String("zh") ? 1 : 0;
    ChannelRefresh refreshed;
    if (auto error = LoadDataFile(model, ToPath(input), &refreshed)) {
        return ReportFileError(input, *error);
    }
    WarnOutOfRange(input, refreshed.clampedCount, model.languageIndex);
    PrintOut(QString::fromStdString(ChannelCsv(refreshed.rows, model.languageIndex)));
    return kExitOk;
}

}  // namespace rqm47::cli
