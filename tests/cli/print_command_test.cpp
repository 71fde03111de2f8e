// rqm47-cli print: the channel list as a PDF, in both languages, written whole or not at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "cli_run.h"

namespace {

using rqm47::test::cli::Fixture;
using rqm47::test::cli::ReadFile;
using rqm47::test::cli::Result;
using rqm47::test::cli::RunCli;

// Each language writes its own file in the same folder, so one run's output cannot stand in for
// the other's. Success means exit 0, nothing on stdout, and a file that opens with the PDF header
// and ends, after trailing whitespace, with the end-of-file marker.
TEST(PrintCommand, WritesAPdfInEitherLanguage) {
    QTemporaryDir folder;
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const QString pdf = folder.filePath(QString::fromLatin1(lang) + QStringLiteral(".pdf"));
        const Result result = RunCli({"print", Fixture("full.dat"), "-o", pdf, "--lang", lang});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        const QByteArray bytes = ReadFile(pdf);
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    }
}

// Every case must fail with a message on stderr and leave the temporary folder with no file in it,
// hidden ones included. A partly written PDF or a leftover temporary file would break this.
TEST(PrintCommand, ErrorsLeaveNoFile) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    const QString missing = folder.filePath(QStringLiteral("missing.dat"));
    // Exit 1 comes from a missing input and from an output path that is a folder. Exit 2 comes
    // from usage errors: no -o, or a language other than en and zh, here fr.
    for (const Case& c : {Case{{"print", missing, "-o", pdf}, 1},
                          Case{{"print", Fixture("full.dat")}, 2},
                          Case{{"print", Fixture("full.dat"), "-o", pdf, "--lang", "fr"}, 2},
                          Case{{"print", Fixture("full.dat"), "-o", folder.path()}, 1}}) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_FALSE(result.err.isEmpty());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }
}

}  // namespace
