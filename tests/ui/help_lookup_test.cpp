/*
 * Checks where FindUserGuide looks for the guide page. For each data row it builds a temporary
 * tree with a bin folder and places the page beside the program, in the installed help folder, in
 * both or in neither. It then compares the path returned against the page beside the program when
 * that one exists, and otherwise against the installed path, even when no file is there.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/main/help_window.h"

// The window finds the user guide beside itself in a build folder and in the data folder once
// installed; the layouts below are those two trees.
class HelpLookupTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheGuideBesideTheProgramFirst_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("expectBeside");
        QTest::newRow("build folder") << true << false << true;
        QTest::newRow("both") << true << true << true;
        QTest::newRow("installed") << false << true << false;
        QTest::newRow("neither: names the installed place") << false << false << false;
    }

    void findsTheGuideBesideTheProgramFirst() {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(bool, expectBeside);
        QTemporaryDir root;
        const QDir bin(root.filePath(QStringLiteral("bin")));
        const QString besidePath = bin.filePath(QStringLiteral("help/html/general.htm"));
        const QString installedPath = QDir::cleanPath(
            bin.filePath(QStringLiteral(RQM47_INSTALLED_HELP_DIR "/html/general.htm")));
        // The installed folder is resolved relative to bin, so this keeps every page the test
        // writes inside the temporary root.
        QVERIFY(installedPath.startsWith(root.path()));
        QVERIFY(QDir().mkpath(bin.path()));
        // Each row creates only the pages it wants, as empty files; their folders are made first
        // because QFile does not create them.
        for (auto [wanted, path] : {std::pair{beside, besidePath}, {installed, installedPath}}) {
            if (wanted) {
                QVERIFY(QDir().mkpath(QFileInfo(path).path()));
                QFile page(path);
                QVERIFY(page.open(QIODevice::WriteOnly));
            }
        }
        QCOMPARE(rqm47::ui::FindUserGuide(bin.path()), expectBeside ? besidePath : installedPath);
    }
};

// No widget is built here, so a core application is enough.
QTEST_GUILESS_MAIN(HelpLookupTest)
#include "help_lookup_test.moc"
