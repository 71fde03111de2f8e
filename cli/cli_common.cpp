/*
 * Shared helpers for the rqm47-cli commands: argument decoding, stdout and stderr output,
 * command-line parsing and error messages. On POSIX systems ArgumentText maps each argv byte
 * outside valid UTF-8 to a code unit that ArgumentBytes turns back into that byte, and ShownName
 * hands those bytes to ShownText. PrintOut records the first stdout failure for FinishOutput to
 * report, while WriteError tracks whether stderr has an open line so PrintErrorLine and
 * EndErrorLine keep each message on a line of its own.
 */
#include "cli/cli_common.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/shown_text.h"

#include "model/catalogue.h"

namespace rqm47::cli {
namespace {

// The first code unit standing for a byte that is not UTF-8 (U+DC80 + byte, 0x80-0xFF).
constexpr char16_t kByteUnitBase = 0xDC00;

// True while the last stderr bytes ended with a line break; it starts true because nothing has
// been written yet.
bool stderrAtLineStart = true;
int stdoutError = 0;  // errno of the first failed write to stdout

void WriteError(const QByteArray& bytes) {
    // An empty write would make endsWith false and wrongly mark a line as open.
    if (bytes.isEmpty()) {
        return;
    }
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    stderrAtLineStart = bytes.endsWith('\n');
}

QString ArgumentText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8CharacterLength(bytes, codePoint);
        // A zero length means this byte starts no valid UTF-8 character; it becomes one code unit,
        // so 0xE9 gives U+DCE9, and decoding resumes at the next byte.
        if (length == 0) {
            text += QChar(static_cast<char16_t>(kByteUnitBase + static_cast<std::uint8_t>(bytes[0])));
            bytes.remove_prefix(1);
        } else {
            const char32_t units[] = {codePoint};
            text += QString::fromUcs4(units, 1);
            bytes.remove_prefix(length);
        }
    }
    return text;
}

}  // namespace

QStringList ProgramArguments(int argc, char* argv[]) {
#if defined(Q_OS_WIN)
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments();  // UTF-16 from the system, nothing is lost
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << ArgumentText(argv[i]);
    }
    return arguments;
#endif
}

QByteArray ArgumentBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A surrogate pair is encoded as one character, since neither half alone has a UTF-8 form.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += text.mid(i, 2).toUtf8();
            ++i;
        } else if (unit >= kByteUnitBase + 0x80 && unit <= kByteUnitBase + 0xFF) {
            bytes += static_cast<char>(unit - kByteUnitBase);
        } else {
            bytes += QString(QChar(unit)).toUtf8();
        }
    }
    return bytes;
}

QString ShownName(const QString& text) {
    return QString::fromStdString(ShownText(ArgumentBytes(text).toStdString()));
}

void PrintOut(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // errno is cleared first so that a value left by earlier calls is not taken for this write's
    // error; EIO is used when fwrite sets none, and only the first failure is kept.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) &&
        stdoutError == 0) {
        stdoutError = errno != 0 ? errno : EIO;
    }
}

void PrintError(const QString& text) {
    WriteError(text.toUtf8());
}

void PrintErrorLine(const QString& line) {
    QByteArray bytes = line.toUtf8();
    // After PrintError has left "50%" without a break, this line still starts on a fresh one.
    if (!stderrAtLineStart) {
        bytes.prepend('\n');
    }
    if (!bytes.endsWith('\n')) {
        bytes.append('\n');
    }
    WriteError(bytes);
}

void EndErrorLine() {
    if (!stderrAtLineStart) {
        WriteError(QByteArray(1, '\n'));
    }
}

int UsageError(const QString& message) {
    PrintErrorLine(QStringLiteral("rqm47-cli: %1").arg(ShownName(message)));
    return kExitUsage;
}

int FileError(const QString& file, const QString& reason) {
    PrintErrorLine(QStringLiteral("rqm47-cli: %1: %2").arg(ShownName(file), ShownName(reason)));
    return kExitFailure;
}

int FinishOutput(int exitCode) {
    errno = 0;
    if (std::fflush(stdout) != 0 && stdoutError == 0) {
        stdoutError = errno != 0 ? errno : EIO;
    }
    // ferror catches an error indicator on stdout that neither check above recorded.
    if (stdoutError == 0 && std::ferror(stdout)) {
        stdoutError = EIO;
    }
    if (stdoutError == 0) {
        return exitCode;
    }
    PrintErrorLine(QStringLiteral("rqm47-cli: cannot write the output: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(stdoutError))));
    // A command that already failed keeps its own code; only success becomes kExitFailure.
    return exitCode == kExitOk ? kExitFailure : exitCode;
}

int ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments, int positional,
                     int maxPositional) {
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        return UsageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        // The parser names the program by its path; the command's own name reads better.
        QString text = parser.helpText();
        const QString program = QCoreApplication::arguments().value(0);
        const qsizetype at = text.indexOf(program);
        if (!program.isEmpty() && at >= 0) {
            // "tune read" for an action of a command: everything after the program's path.
            const QString command = arguments.value(0).startsWith(program + u' ')
                                        ? arguments.value(0).mid(program.size() + 1)
                                        : arguments.value(0).section(u' ', -1);
            text.replace(at, program.size(), QStringLiteral("rqm47-cli ") + command);
        }
        PrintOut(text);
        return kExitOk;
    }
    const qsizetype given = parser.positionalArguments().size();
    // A maxPositional of -1 is below any count, so most equals positional and exactly that many
    // are required; with positional 1 and kAnyCount the message reads "at least 1".
    const int most = std::max(positional, maxPositional);
    if (given < positional || given > most) {
        const QString expected =
            most == positional    ? QString::number(positional)
            : most == kAnyCount ? QStringLiteral("at least %1").arg(positional)
                                : QStringLiteral("%1 to %2").arg(positional).arg(most);
        return UsageError(
            QStringLiteral("expected %1 argument(s), got %2; see --help").arg(expected).arg(given));
    }
    return -1;
}

void WarnOutOfRange(const QString& context, int count, std::uint8_t languageIndex) {
    const std::string_view message = CatalogueText(TextId::kFrequencyOutOfRange, languageIndex);
    const QString line =
        QStringLiteral("rqm47-cli: warning: %1: %2")
            .arg(ShownName(context),
                 QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    // One identical line for each clamped frequency, so a count of 3 prints three lines.
    for (int i = 0; i < count; ++i) {
        PrintErrorLine(line);
    }
}

}  // namespace rqm47::cli
