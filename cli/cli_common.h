#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <string_view>

#include "model/radio_model.h"

namespace rqm47::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // unreadable or foreign file, a port that fails
inline constexpr int kExitUsage = 2;    // bad command line

// Prints "rqm47-cli: <message>" on stderr and returns kExitUsage.
int UsageError(const QString& message);

// Prints "rqm47-cli: <file>: <reason>" on stderr and returns kExitFailure.
int FileError(const QString& file, const QString& reason);

// Parses `arguments` with `parser` (which gets --help added). Returns an exit code when the
// command should stop now (help printed: kExitOk; bad options: kExitUsage), or -1 to go on.
// `positional` is the exact number of positional arguments the command takes.
int ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                     int positional);

// Warns on stderr about every frequency the model had to clamp.
class StderrRangeReporter : public RangeReporter {
public:
    explicit StderrRangeReporter(QString context) : context_(std::move(context)) {}
    void ReportOutOfRange(std::string_view message) override;

private:
    QString context_;
};

// Writes text to stdout as UTF-8.
void PrintOut(const QString& text);
void PrintError(const QString& text);

}  // namespace rqm47::cli
