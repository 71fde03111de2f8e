// rqm47-cli channels IN.dat [--lang en|zh]: the used channels as CSV.
#include "cli/file_commands.h"
#include "files/channel_csv.h"

namespace rqm47::cli {

// Lists one data file's used channels: parses the command line, loads and refreshes the file, then
// prints the rows as CSV on stdout.
int RunChannels(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the used channels of a data file as CSV, with the texts the "
                       "channel grid shows. Out-of-range frequencies are warned about on "
                       "stderr."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    const QCommandLineOption language = LanguageOption(QStringLiteral("Language of the texts: en or zh."));
    parser.addOption(language);
    // With one required positional and no maximum given, exactly one IN.dat is accepted; a code of
    // zero or more (help printed, or a usage error) ends the command here.
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const QString input = parser.positionalArguments().at(0);
    RadioModel model;
    ChannelRefresh refreshed;
    // A returned code ends the command with that code.
    if (const auto code = LoadForListing(parser, language, input, model, refreshed)) {
        return *code;
    }
    PrintOut(QString::fromStdString(ChannelCsv(refreshed.rows, model.languageIndex)));
    return kExitOk;
}

}  // namespace rqm47::cli
