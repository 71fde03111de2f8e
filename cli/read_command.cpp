// rqm47-cli read --port DEVICE -o OUT.dat: the radio's memory into a data file.
#include "cli/file_commands.h"
#include "cli/transfer_commands.h"

namespace rqm47::cli {

int RunRead(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads records 0-231 of the radio's memory over the serial port and writes them, with "
        "records 232-255 of the default image (or of --base), as a data file. The transfer log "
        "goes to stderr. A read that does not complete writes no file. Every completed read is "
        "also kept in the backup folder (the newest 50 reads), whose file stderr names."));
    const QCommandLineOption port = PortOption();
    const QCommandLineOption output = OutputOption(QStringLiteral("The data file to write."));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Take the records the radio does not send "
                                                 "from this data file."),
                                  QStringLiteral("file"));
    const QCommandLineOption retries = RetriesOption();
    const QCommandLineOption noBackup(QStringLiteral("no-backup"),
                                      QStringLiteral("Keep no copy in the backup folder."));
    parser.addOptions({port, output, base, retries, noBackup});
    // A non-negative code from ParseCommandLine ends the command with that code. The 0 means read
    // takes no positional arguments.
    if (const int code = ParseCommandLine(parser, arguments, 0); code >= 0) {
        return code;
    }
    const auto retryCount = ParsePortAndRetries(parser, port, retries);
    // RequiredOutput is asked only when the port and retries were accepted, so at most one usage
    // error is printed. Either failure leaves file empty and exits with kExitUsage.
    const auto file = retryCount ? RequiredOutput(parser, output) : std::nullopt;
    if (!file) {
        return kExitUsage;
    }

    // The default image supplies the records the radio does not send. --base replaces the whole
    // image with that file's bytes before the read fills in what the radio sends.
    RadioModel model = DefaultModel();
    if (parser.isSet(base)) {
        Bytes memory;
        if (const auto code = ReadDataFileMemory(parser.value(base), memory)) {
            return *code;
        }
        model.radioImage.SetRadioBytes(memory);
    }
    // A failed, cancelled or interrupted exchange returns here, before the backup and the output,
    // so no file is written.
    if (const int code = RunLink(model, parser.value(port),
                                 {LinkKind::kClone, TransferMode::kRead, *retryCount});
        code != kExitOk) {
        return code;
    }
    if (!parser.isSet(noBackup)) {
        // A backup that cannot be saved only prints a warning; the read still writes its output.
        ReportBackup(platform::SaveReadBackup(model), model.languageIndex);
    }
    return WriteOutput(*file, EncodeDataFile(model));
}

}  // namespace rqm47::cli
