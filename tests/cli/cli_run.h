/*
 * Helpers for the command-line tests. RunCli starts the built tool at RQM47_CLI_PATH and collects
 * its exit code and UTF-8 output. Fixture, ReadFile and WriteFile move bytes between fixtures,
 * temporary files and byte arrays.
 */
#pragma once

// Runs the built rqm47-cli as a script would and gives its exit code, stdout and stderr.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <ostream>

#include "support/test_support.h"

// It sits in Qt's namespace so googletest finds it by argument lookup and quotes QString values in
// failure messages.
QT_BEGIN_NAMESPACE
// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace rqm47::test::cli {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

inline Result RunCli(const QStringList& arguments, const QString& outputFile = {}) {
    QProcess process;
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    process.start(QStringLiteral(RQM47_CLI_PATH), arguments);
    // With standard input closed at once, the tool can never wait for input.
    process.closeWriteChannel();
    // A run over 30 seconds, or a crash, is recorded as a failure and yields the default Result
    // with exit code -1.
    if (!process.waitForFinished(30'000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "rqm47-cli did not finish: " << arguments.join(' ').toStdString();
        process.kill();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline QString Fixture(const char* name) {
    return QString::fromStdString(rqm47::test::TestDataPath(name));
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace rqm47::test::cli
