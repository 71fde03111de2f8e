// rqm47-cli encode MEM.bin -o OUT.dat: a data file from 4,096 bytes of radio memory.
#include "cli/file_commands.h"

namespace rqm47::cli {

// Unlike decode, the input here is a bare memory file, not a data file. Its bytes are laid out as
// a data file, encoded, and written to -o.
int RunEncode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a data file from exactly 4,096 bytes of radio memory (records "
                       "0-255 in radio-address order)."));
    parser.addPositionalArgument(QStringLiteral("MEM.bin"), QStringLiteral("The memory file."));
    const QCommandLineOption output = OutputOption(QStringLiteral("The data file to write."));
    parser.addOption(output);
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    const auto file = RequiredOutput(parser, output);
    if (!file) {
        return kExitUsage;
    }
    const QString input = parser.positionalArguments().at(0);
    Bytes memory;
    std::optional<std::uintmax_t> length;
    // length is passed along with the bytes read so that LengthText can describe a file of the
    // wrong size in the error message.
    if (auto error = ReadFileBytes(ToPath(input), kRadioMemorySize, memory, &length)) {
        return ReportFileError(input, *error);
    }
    // Any byte count read other than 4,096 is refused before encoding. The error shows
    // LengthText's description next to the expected 4,096.
    if (memory.size() != kRadioMemorySize) {
        return FileError(input, QStringLiteral("not a memory image: %1, expected exactly %2")
                                    .arg(QString::fromStdString(
                                        LengthText(memory.size(), length, kRadioMemorySize)))
                                    .arg(kRadioMemorySize));
    }
    // The span has a fixed extent of kRadioMemorySize, which is why the size check must come
    // first. PlainLayoutOfMemory arranges the memory as a data file's bytes, and EliminatorEncode
    // then encodes them in place before they are written.
    Bytes bytes = PlainLayoutOfMemory(std::span<const std::uint8_t, kRadioMemorySize>(
        memory.data(), kRadioMemorySize));
    EliminatorEncode(bytes);
    return WriteOutput(*file, bytes);
}

}  // namespace rqm47::cli
