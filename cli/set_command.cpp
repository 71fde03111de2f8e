// rqm47-cli set IN.dat KEY=VALUE... [-o OUT.dat]: change settings fields and save.
#include "cli/file_commands.h"
#include "settings/key_values.h"

namespace rqm47::cli {

int RunSet(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Sets the named settings fields of a data file, as the settings dialogs do, and "
            "saves it: to OUT.dat, or over IN.dat (replaced in one step) without -o. Only the "
            "named fields' bits and bytes change. Values are those rqm47-cli settings prints: "
            "list entries in English or Chinese (letter case ignored), on/off for check boxes, "
            "texts. FM preset frequencies are rounded to 5 kHz; one outside 65-107.975 MHz takes "
            "the nearer limit with a warning. A vfo-a- or vfo-b- key sets its side as the VFO "
            "dialog's Close does: the band first, then the given fields on the record of that "
            "band, the frequency limited to the band without a warning, the transmit frequency "
            "derived. An unknown key, a read-only key or a value the "
            "field cannot take is a usage error (exit 2) and nothing is written.\n\nKeys:\n%1")
            .arg(QString::fromStdString(SettingKeysHelp()).chopped(1)));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    parser.addPositionalArgument(QStringLiteral("KEY=VALUE"), QStringLiteral("A field to set."),
                                 QStringLiteral("KEY=VALUE..."));
    const QCommandLineOption output =
        OutputOption(QStringLiteral("The data file to write (default: IN.dat)."));
    parser.addOption(output);
    // At least two positional arguments (IN.dat and one KEY=VALUE), with no upper limit.
    if (const int code = ParseCommandLine(parser, arguments, 2, kAnyCount);
        code >= 0) {
        return code;
    }
    const QStringList positional = parser.positionalArguments();
    std::vector<SettingAssignment> assignments;
    QStringList clamped;
    // Every assignment is parsed before the file is read, so a bad key or value ends with exit 2
    // without opening or writing anything.
    for (const QString& text : positional.mid(1)) {
        AssignmentResult read = ReadAssignment(ArgumentBytes(text).toStdString());
        if (!read.assignment) {
            return UsageError(QString::fromStdString(read.error));
        }
        // Clamped assignments are only noted here. Their warnings are printed after
        // ApplyAssignments succeeds, so a later usage error prints no range warning.
        if (read.assignment->clamped) {
            clamped << text;
        }
        assignments.push_back(std::move(*read.assignment));
    }

    const QString input = positional.at(0);
    Bytes memory;
    if (const auto code = ReadDataFileMemory(input, memory)) {
        return *code;
    }
    // Every other byte stays as the file stores it: no clean-up as opening in the window does.
    RadioModel model = DefaultModel();
    // The file's bytes replace the whole default image, so ApplyAssignments changes only the named
    // fields of what the file holds.
    model.radioImage.SetRadioBytes(memory);
    // ApplyAssignments can still reject an assignment against this image; that is a usage error,
    // and it happens before anything is saved.
    if (const auto error = ApplyAssignments(model.radioImage, assignments)) {
        return UsageError(QString::fromStdString(*error));
    }
    for (const QString& text : clamped) {
        WarnOutOfRange(text, 1, 0);
    }
    // Without -o the input file is overwritten. A -o given with an empty value is refused rather
    // than falling back to the input.
    const QString target = parser.isSet(output) ? parser.value(output) : input;
    if (target.isEmpty()) {
        return UsageError(QStringLiteral("-o needs a file name; see --help"));
    }
    // Save failures are reported by ReportFileError, which also supplies the exit code.
    if (auto error = SaveDataFile(model, ToPath(target))) {
        return ReportFileError(target, *error);
    }
    return kExitOk;
}

}  // namespace rqm47::cli
