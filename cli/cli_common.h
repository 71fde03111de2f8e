#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace rqm47::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // unreadable or foreign file, a port that fails
inline constexpr int kExitUsage = 2;    // bad command line
// A run stopped by a signal ends as a shell reports it: 128 + the signal (130 SIGINT, 143 SIGTERM).
inline constexpr int kExitSignalBase = 128;

// The program's arguments exactly as the system gave them (argv). On POSIX systems every byte
// that is not part of a valid UTF-8 character is kept as the code unit U+DC80 + byte, so a file
// name that is not UTF-8 ("caf\xE9.dat") goes back to the system unchanged (ArgumentBytes).
QStringList ProgramArguments(int argc, char* argv[]);

// An argument (or a part of one) as the bytes the system gave: the inverse of ProgramArguments.
QByteArray ArgumentBytes(const QString& text);

// An argument or a file name as messages show it: control characters and bytes that are not
// UTF-8 as \xHH, so one message stays one line.
QString ShownName(const QString& text);

// Prints "rqm47-cli: <message>" on stderr as one line and returns kExitUsage.
int UsageError(const QString& message);

// Prints "rqm47-cli: <file>: <reason>" on stderr as one line and returns kExitFailure.
int FileError(const QString& file, const QString& reason);

// A command's `maxPositional` when it takes any number of positional arguments.
inline constexpr int kAnyCount = 1 << 20;

// Parses `arguments` with `parser` (which gets --help added). Returns an exit code when the
// command should stop now (help printed: kExitOk; bad options: kExitUsage), or -1 to go on.
// `positional` is the number of positional arguments the command takes, or the least number
// when it takes up to `maxPositional` (kAnyCount: any number more).
int ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                     int positional, int maxPositional = -1);

// Warns on stderr, once for each of `count` frequencies shown clamped:
// "rqm47-cli: warning: <context>: Frequency is out of range." in the language `languageIndex`.
void WarnOutOfRange(const QString& context, int count, std::uint8_t languageIndex);

// Writes text to stdout as UTF-8. A failed write is remembered for FinishOutput.
void PrintOut(const QString& text);
// Writes text to stderr as UTF-8, as it stands (the transfer log as it grows).
void PrintError(const QString& text);
// Writes one line to stderr: on a line of its own even when PrintError left one open, and
// ending with a line break.
void PrintErrorLine(const QString& line);
// Ends an open stderr line (after a log whose last line has no line break yet).
void EndErrorLine();

// Flushes stdout; when anything written to it failed (a full disk, a closed pipe), prints why
// and turns a successful `exitCode` into kExitFailure. Every command's result passes here.
int FinishOutput(int exitCode);

}  // namespace rqm47::cli
