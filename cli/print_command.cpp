// rqm47-cli print IN.dat -o OUT.pdf [--lang en|zh]: the printed channel list as a PDF.
#include <QDateTime>
#include <QFileInfo>

#include "cli/file_commands.h"
#include "print/channel_list_print.h"

namespace rqm47::cli {

// Loads the file in the --lang language, builds the PDF in memory, and writes it to -o. Making the
// PDF paints, which is why kCommands marks this command with paints.
int RunPrint(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the channel list as the window prints it, as a PDF on A4 paper: a "
                       "header with the file name, the date and the radio's model on each page, "
                       "the used channels with the columns the grid shows at start-up, then the "
                       "settings. Out-of-range frequencies are warned about on stderr."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    const QCommandLineOption output = OutputOption(QStringLiteral("The PDF to write."));
    parser.addOption(output);
    const QCommandLineOption language = LanguageOption(QStringLiteral("Language of the list: en or zh."));
    parser.addOption(language);
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const auto target = RequiredOutput(parser, output);
    if (!target) {
        return kExitUsage;
    }
    const QString input = parser.positionalArguments().at(0);
    // The model needs no DefaultModel here, because LoadForListing resets it and sets its language
    // before loading.
    RadioModel model;
    ChannelRefresh refreshed;
    if (const auto code = LoadForListing(parser, language, input, model, refreshed)) {
        return *code;
    }
    // The header shows only the input's file name, without its directory, and the time at which
    // this command runs.
    const PrintedList list{QFileInfo(input).fileName(), QDateTime::currentDateTime(),
                           DefaultPrintColumns()};
    const std::optional<QByteArray> pdf = ChannelListPdf(model, list);
    // An empty optional means no PDF was produced. The error names the target file, and nothing is
    // written.
    if (!pdf) {
        return FileError(*target, QStringLiteral("the PDF could not be made"));
    }
    // The QByteArray's chars are viewed as unsigned bytes without copying. Its size is never
    // negative, so the cast to size_t keeps the length exact.
    return WriteOutput(*target, std::span(reinterpret_cast<const std::uint8_t*>(pdf->constData()),
                                          static_cast<std::size_t>(pdf->size())));
}

}  // namespace rqm47::cli
