// rqm47-cli write --port DEVICE IN.dat: a data file into the radio.
#include "cli/file_commands.h"
#include "cli/transfer_commands.h"
#include "transfer/write_check.h"

namespace rqm47::cli {

int RunWrite(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes records 0-231 of a data file into the radio over the serial port, as the "
        "program's Write to Radio does: bit 0x20 of byte 12 of record 130 is set, bits 0x40 "
        "and 0x80 of its byte 1 are cleared, and the band-limit records 208-209 are not "
        "written. The file itself is not changed. The transfer log goes to stderr.\n\n"
        "With --verify the radio is read again after the write and records 0-231 are compared "
        "with what was sent (less the two adjustments and records 208-209): the radio must "
        "accept a second exchange, so put it back into programming mode if it restarts after "
        "the write. A difference fails the command, naming the first differing address."));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The data file."));
    const QCommandLineOption port = PortOption();
    const QCommandLineOption retries = RetriesOption();
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    QStringLiteral("Read the radio again after the write and "
                                                   "check that it holds what was sent."));
    parser.addOptions({port, retries, verify});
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
    RadioModel model;
    // The file's bytes replace the whole image. This image is what the write sends and, with
    // --verify, what the read-back is compared against.
    model.radioImage.SetRadioBytes(memory);
    const int code =
        RunLink(model, parser.value(port), {LinkKind::kClone, TransferMode::kWrite, *retryCount});
    // A failed write, or one without --verify, ends with the write's own code.
    if (code != kExitOk || !parser.isSet(verify)) {
        return code;
    }
    // The read-back uses its own model, so model keeps the image as sent. It starts from the
    // default image, like a plain read.
    RadioModel readBack = DefaultModel();
    // The second exchange uses the same port and retry count. A failure here returns its code as a
    // failed read would.
    if (const int readCode =
            RunLink(readBack, parser.value(port), {LinkKind::kClone, TransferMode::kRead, *retryCount});
        readCode != kExitOk) {
        return readCode;
    }
    // FirstWriteDifference returns the address of the first mismatch, or nothing when the images
    // agree.
    if (const auto address = FirstWriteDifference(model.radioImage, readBack.radioImage)) {
        PrintErrorLine(QStringLiteral("rqm47-cli: ") +
                       CatalogueQText(TextId::kVerifyFailed, model.languageIndex)
                           .arg(QString::number(*address, 16).toUpper().rightJustified(3, u'0')));
        return kExitFailure;
    }
    PrintErrorLine(CatalogueQText(TextId::kVerified, model.languageIndex));
    return kExitOk;
}

}  // namespace rqm47::cli
