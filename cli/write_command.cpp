// rqm47-cli write --port DEVICE IN.dat: a data file into the radio.
#include "cli/file_commands.h"
#include "cli/transfer_commands.h"

namespace rqm47::cli {

int RunWrite(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes records 0-231 of a data file into the radio over the serial port, as the "
        "program's Write to Radio does: bit 0x20 of byte 12 of record 130 is set, bits 0x40 "
        "and 0x80 of its byte 1 are cleared, and the band-limit records 208-209 are not "
        "written. The file itself is not changed. The transfer log goes to stderr."));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The data file."));
    const QCommandLineOption port = PortOption();
    const QCommandLineOption retries = RetriesOption();
    parser.addOptions({port, retries});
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
    RadioModel model;
    model.radioImage.SetRadioBytes(memory);
    return RunLink(model, parser.value(port), {LinkKind::kClone, TransferMode::kWrite, *retryCount});
}

}  // namespace rqm47::cli
