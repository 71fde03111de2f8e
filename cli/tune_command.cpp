// rqm47-cli tune read|write: the radio's tuning values (records 240-252) over the service link.
#include "cli/file_commands.h"
#include "cli/transfer_commands.h"

namespace rqm47::cli {
namespace {

// Printed for "tune --help". Each action has its own --help from its parser.
const QString kTuneUsage = QStringLiteral(
    "Usage: rqm47-cli tune read --port <device> [IN.dat] -o OUT.dat [--retries <n>]\n"
    "       rqm47-cli tune write --port <device> IN.dat [--retries <n>] [--force]\n"
    "Reads or writes the radio's tuning values (records 240-252) over the service link, as "
    "the service window's Read and Write do. See rqm47-cli tune read --help.\n");

// Runs the tuning read. Its checks and early exits follow the same order as RunRead, but the rest
// of the image can come from an optional IN.dat instead of --base.
int TuneRead(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads the radio's tuning values over the service link and writes a data file: the "
        "default image, or IN.dat, with records 240-252 and byte 6 of record 208 from the "
        "radio. The link's log goes to stderr. A read that does not complete writes no file."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"),
                                 QStringLiteral("The data file the rest of the image comes from "
                                                "(default: the factory-default image)."),
                                 QStringLiteral("[IN.dat]"));
    const QCommandLineOption port = PortOption();
    const QCommandLineOption output = OutputOption(QStringLiteral("The data file to write."));
    const QCommandLineOption retries = RetriesOption();
    parser.addOptions({port, output, retries});
    // Zero or one positional argument, the optional IN.dat.
    if (const int code = ParseCommandLine(parser, arguments, 0, 1); code >= 0) {
        return code;
    }
    const auto retryCount = ParsePortAndRetries(parser, port, retries);
    // The output is required only once port and retries were accepted, so just one usage error is
    // printed.
    const auto file = retryCount ? RequiredOutput(parser, output) : std::nullopt;
    if (!file) {
        return kExitUsage;
    }

    // The image starts as the default, or as IN.dat's bytes. The tuning exchange fills in what the
    // radio sends.
    RadioModel model = DefaultModel();
    if (!parser.positionalArguments().isEmpty()) {
        Bytes memory;
        if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), memory)) {
            return *code;
        }
        model.radioImage.SetRadioBytes(memory);
    }
    // LinkKind::kTuning selects the service link. Any non-OK code returns before the output is
    // written.
    if (const int code = RunLink(model, parser.value(port),
                                 {LinkKind::kTuning, TransferMode::kRead, *retryCount});
        code != kExitOk) {
        return code;
    }
    return WriteOutput(*file, EncodeDataFile(model));
}

// Writes the tuning records of IN.dat to the radio. No output file is produced; the exit code is
// RunLink's.
int TuneWrite(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes records 240-252 of a data file (the tuning values) into the radio over the "
        "service link. The radio first identifies itself with its record 208; when that "
        "differs from record 208 of the file (the frequency range was changed), nothing is "
        "written and the command fails, unless --force is given. The link's log goes to "
        "stderr."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    const QCommandLineOption port = PortOption();
    const QCommandLineOption retries = RetriesOption();
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Write even when the radio's frequency range "
                                                  "differs from the file's."));
    parser.addOptions({port, retries, force});
    // Exactly one positional argument, the data file.
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const auto retryCount = ParsePortAndRetries(parser, port, retries);
    if (!retryCount) {
        return kExitUsage;
    }

    Bytes memory;
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), memory)) {
        return *code;
    }
    // The model's image is replaced wholesale by the file's bytes.
    RadioModel model;
    model.radioImage.SetRadioBytes(memory);
    // With --force, RunLink answers every controller question except the connection check with
    // proceed. Without it, those questions are cancelled, so a differing record 208 ends as
    // kRangeChanged.
    return RunLink(model, parser.value(port),
                   {LinkKind::kTuning, TransferMode::kWrite, *retryCount, parser.isSet(force)});
}

}  // namespace

// Dispatches on the word after "tune". Element 0 is the program name and element 1 is the action.
int RunTune(const QStringList& arguments) {
    // QStringList::value gives an empty string when the action is missing, so that case reaches
    // the isEmpty check below.
    const QString action = arguments.value(1);
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        PrintOut(kTuneUsage);
        return kExitOk;
    }
    // The action sees "rqm47-cli tune <action>" as its program name.
    QStringList actionArguments = arguments.mid(2);
    // For example, {P, "read", "--port", "1"} becomes {P + " read", "--port", "1"}, so the
    // action's parser treats "--port" as its first option.
    actionArguments.prepend(arguments.value(0) + QLatin1Char(' ') + action);
    if (action == QLatin1String("read")) {
        return TuneRead(actionArguments);
    }
    if (action == QLatin1String("write")) {
        return TuneWrite(actionArguments);
    }
    // A missing action gets its own message; anything else that is not read or write is named in
    // the error.
    if (action.isEmpty()) {
        return UsageError(QStringLiteral("tune: missing the action, read or write; see "
                                         "rqm47-cli tune --help"));
    }
    return UsageError(QStringLiteral("tune: unknown action '%1'; it is read or write")
                          .arg(ShownName(action)));
}

}  // namespace rqm47::cli
