// rqm47-cli settings IN.dat: every settings field as key=value.
#include "cli/file_commands.h"
#include "files/shown_text.h"
#include "settings/key_values.h"

namespace rqm47::cli {

int RunSettings(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints every settings field of a data file as key=value, one a line, in "
                       "the order of the settings dialogs, with the values the dialogs show in "
                       "English: list entries, on/off for check boxes, texts as they are (control "
                       "characters as \\xHH), an empty FM preset as nothing. A stored value that "
                       "is not one of the field's shows the field's default, as in the dialogs. "
                       "rqm47-cli set takes the same keys and values."));
    parser.addPositionalArgument(QStringLiteral("IN.dat"), QStringLiteral("The data file."));
    // Exactly one positional argument, the data file.
    if (const int code = ParseCommandLine(parser, arguments, 1); code >= 0) {
        return code;
    }
    Bytes memory;
    if (const auto code = ReadDataFileMemory(parser.positionalArguments().at(0), memory)) {
        return *code;
    }
    // A bare RadioImage is enough here because only SettingValues reads it.
    RadioImage image;
    image.SetRadioBytes(memory);
    std::string out;
    // Pairs come out in SettingValues' order. ShownText renders each value for printing, and the
    // lines are collected into one string that is printed once.
    for (const auto& [key, value] : SettingValues(image)) {
        out.append(key).append("=").append(ShownText(value)).append("\n");
    }
    PrintOut(QString::fromStdString(out));
    return kExitOk;
}

}  // namespace rqm47::cli
