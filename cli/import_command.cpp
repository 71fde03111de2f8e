// rqm47-cli import IN.csv [BASE.dat] -o OUT.dat [--renumber[=FIRST]]: a channel list in the
// interchange CSV columns into a data file, with a report line for every row.
#include "cli/file_commands.h"
#include "files/channel_interchange.h"

namespace rqm47::cli {
namespace {

// Spelled once, so the plain comparison, the "=" prefix and the rewritten argument all agree.
constexpr char kRenumber[] = "--renumber";

// Takes "--renumber" or "--renumber=FIRST" out of `arguments` (the parser knows no optional
// values) and leaves a plain "--renumber" for it. Returns false after a usage error.
bool TakeRenumber(QStringList& arguments, std::optional<int>& first) {
    // For example, "--renumber=17" sets first to 17 and is rewritten to "--renumber", which the
    // parser takes as a flag. A bare "--renumber" sets first to 1.
    const QString prefix = QLatin1String(kRenumber) + QLatin1Char('=');
    for (QString& argument : arguments) {
        // Every argument is checked and first is overwritten each time, so the last --renumber on
        // the line wins.
        if (argument == QLatin1String(kRenumber)) {
            first = 1;
        } else if (argument.startsWith(prefix)) {
            bool ok = false;
            // toInt fails on text such as "5x" or an empty value. The range check keeps the first
            // channel from 1 to kChannelCount, so "--renumber=0" is refused.
            const int value = argument.mid(prefix.size()).toInt(&ok);
            if (!ok || value < 1 || value > kChannelCount) {
                UsageError(QStringLiteral("--renumber takes a first channel from 1 to %1, not '%2'")
                               .arg(kChannelCount)
                               .arg(argument.mid(prefix.size())));
                return false;
            }
            first = value;
            argument = QLatin1String(kRenumber);
        }
    }
    return true;
}

}  // namespace

// The steps run in order: take out --renumber, parse, check -o, build the base model, plan the
// import, report on stderr, apply the plan, then write the output.
int RunImport(const QStringList& givenArguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Imports a channel list in the shared CSV columns (as 'export' writes it, or as other "
        "programs write it for other radios) into the channels of BASE.dat, or of the "
        "default image, and writes the result. Each row becomes the channel of its "
        "Location. stderr gets one line per row (imported, imported with changes, or "
        "skipped with the reason), then 'N imported, M changed, K skipped'. Exit code 0 "
        "when the file was read, even with skipped rows."));
    parser.addPositionalArgument(QStringLiteral("IN.csv"), QStringLiteral("The channel list."));
    parser.addPositionalArgument(QStringLiteral("BASE.dat"),
                                 QStringLiteral("The data file to import into (optional)."),
                                 QStringLiteral("[BASE.dat]"));
    const QCommandLineOption output = OutputOption(QStringLiteral("The data file to write."));
    parser.addOption(output);
    parser.addOption(QCommandLineOption(
        QStringLiteral("renumber"),
        QStringLiteral("Fill consecutive channels in file order instead of using Location, "
                       "from channel 1 or, as --renumber=FIRST, from FIRST (1-128); a skipped "
                       "row takes no channel. For a 0-based or sparse list from another radio.")));
    QStringList arguments = givenArguments;
    std::optional<int> renumberFrom;
    // A bad --renumber value stops the command before the parser ever sees the arguments.
    if (!TakeRenumber(arguments, renumberFrom)) {
        return kExitUsage;
    }
    // The bounds 1 and 2 allow IN.csv alone or followed by BASE.dat.
    if (const int code = ParseCommandLine(parser, arguments, 1, 2); code >= 0) {
        return code;
    }
    const auto file = RequiredOutput(parser, output);
    if (!file) {
        return kExitUsage;
    }
    const QString input = parser.positionalArguments().at(0);
    RadioModel model = DefaultModel();
    // Without BASE.dat, the channel rows come from refreshing the default model. With BASE.dat,
    // LoadDataFile gets &refreshed so the rows follow the loaded file.
    ChannelRefresh refreshed = RefreshAllChannels(model);
    if (parser.positionalArguments().size() > 1) {
        const QString base = parser.positionalArguments().at(1);
        if (auto error = LoadDataFile(model, ToPath(base), &refreshed)) {
            return ReportFileError(base, *error);
        }
    }
    // rows refers into refreshed, so planning and applying the import work on the same rows.
    ChannelRows& rows = refreshed.rows;
    ImportPlan plan;
    // A CSV that cannot be read ends the command before anything is written. Skipped rows are
    // recorded in the plan and are not an error here.
    if (auto error = PlanInterchangeImportFile(model, rows, ToPath(input),
                                               ImportOptions{renumberFrom}, plan)) {
        return ReportFileError(input, *error);
    }
    QString report;
    // Each row's line and the summary use the model's language, which comes from the default model
    // or from BASE.dat. The whole report goes to stderr in one PrintError call, before the file is
    // written.
    for (const ImportRowReport& row : plan.rows) {
        report += QString::fromStdString(ImportReportLine(row, model.languageIndex)) + u'\n';
    }
    report += QString::fromStdString(ImportSummaryText(plan, model.languageIndex)) + u'\n';
    PrintError(report);
    // The plan is applied after the report, and the output is written even when every row was
    // skipped. The exit code is then WriteOutput's.
    ApplyInterchangeImport(model, rows, plan);
    return WriteOutput(*file, EncodeDataFile(model));
}

}  // namespace rqm47::cli
