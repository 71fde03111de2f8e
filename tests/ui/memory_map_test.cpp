/*
 * Drives the main window's memory-map dialog offscreen with QtTest. Each test builds a fresh shown
 * window and opens the modal dialog by the toolbar gesture. Its checks run from a zero-delay timer
 * that fires inside the dialog's own event loop. The helpers select grid cells, type keys into the
 * cell editor and read display text back. The tests cover the grid's shape and read-out, the
 * editor's rules, how OK and Cancel treat the model's image, and closing by a repeated gesture.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

#include "model/radio_model.h"
#include "ui/grid_test_helpers.h"
#include "ui/mapview/frm_memory_map.h"
#include "ui/widgets/cell_edit_delegate.h"

using rqm47::ui::FrmMemoryMap;

// QtTest runs each private slot as one test case, initTestCase before the others, all on this one
// object, so prompt_ and settingsDir_ are shared by every test.
class MemoryMapTest : public QObject {
    Q_OBJECT

private:
    // Each test takes a new window that reports to the shared scripted prompt; the unique_ptr
    // destroys it when the test returns.
    std::unique_ptr<FrmMain> Window() { return ShownWindow(prompt_); }

    // Opens the map by the toolbar gesture and runs `act` on it while it is shown (the dialog
    // is modal, so `act` runs from the dialog's own event loop).
    static void WithMemoryMap(FrmMain& window, const std::function<void(FrmMemoryMap&)>& act) {
        // Set only inside the timer, so the check after the click proves the checks ran at all.
        bool ran = false;
        // Queued before the click: the gesture enters the dialog's exec, whose event loop fires
        // the timer while the dialog is the active modal widget.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<FrmMemoryMap*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            ran = true;
            act(*dialog);
            // The checks may already have closed the dialog by OK, Cancel, accept or the gesture;
            // otherwise rejecting it ends exec so the click below can return.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        // The gesture is a right-click on the toolbar named tlbActions with Ctrl, Shift and Alt
        // held; the click returns only once the modal dialog has closed.
        auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("tlbActions"));
        QTest::mouseClick(toolbar, Qt::RightButton,
                          Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QVERIFY(ran);
    }

    // Display text of byte column `byte` in record row `record`; for example record 0x82, byte 13
    // reads "7F" in the first test.
    static QString Cell(FrmMemoryMap& map, int record, int byte) {
        return map.Grid()->model()->index(record, byte).data().toString();
    }

    // Moving the current index updates the address and value read-outs without opening the editor.
    static void Select(FrmMemoryMap& map, int record, int byte) {
        map.Grid()->setCurrentIndex(map.Grid()->model()->index(record, byte));
    }

    // Null while no editor is open, which the Esc and scroll checks rely on.
    static QLineEdit* Editor(FrmMemoryMap& map) {
        return qobject_cast<QLineEdit*>(map.Grid()->Editor()->OpenEditor());
    }

    // Types `keys` on the grid's current cell (a first digit opens the editor).
    static void Type(FrmMemoryMap& map, const QString& keys) {
        for (const QChar c : keys) {
            // Looked up per key: the first digit goes to the grid, which opens the editor, and
            // later digits go to that editor.
            QWidget* target = Editor(map) != nullptr ? static_cast<QWidget*>(Editor(map)) : map.Grid();
            QTest::keyClick(target, c.toLatin1());
        }
    }

    ScriptedPrompt prompt_;
    // Lives as long as the test object, so the path set in initTestCase stays valid for every
    // test.
    QTemporaryDir settingsDir_;

private slots:
    void initTestCase() {
        // Redirects user-scope native-format settings to the temporary directory before any window
        // is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    void gestureOpensTheWholeImageWithItsReadOut() {
        auto window = Window();
        WithMemoryMap(*window, [](FrmMemoryMap& map) {
            QCOMPARE(map.windowTitle(), QStringLiteral("Memory Map"));
            // 512 records of 16 bytes each; the headers are hex without padding, so record 0x1FF
            // reads "1FF" and byte 15 reads "F".
            QCOMPARE(map.Grid()->model()->rowCount(), 512);
            QCOMPARE(map.Grid()->model()->columnCount(), 16);
            QCOMPARE(map.Grid()->model()->headerData(0x1FF, Qt::Vertical).toString(), QStringLiteral("1FF"));
            QCOMPARE(map.Grid()->model()->headerData(15, Qt::Horizontal).toString(), QStringLiteral("F"));
            QCOMPARE(map.Grid()->currentIndex(), map.Grid()->model()->index(0, 0));
            Select(map, 0x82, 13);
            QCOMPARE(Cell(map, 0x82, 13), QStringLiteral("7F"));
            // The address joins record and byte digits: record 82 and byte D give "82D"; the value
            // read-out is decimal, 0x7F being 127.
            QCOMPARE(map.Address()->text(), QStringLiteral("82D"));
            QCOMPARE(map.Value()->text(), QStringLiteral("127"));
        });
    }

    void editsFollowTheEditorsRules() {
        auto window = Window();
        WithMemoryMap(*window, [](FrmMemoryMap& map) {
            // "a", "b", a refused third digit, then Enter: AB stored, the cell moves right.
            Select(map, 5, 3);
            Type(map, QStringLiteral("abc"));
            // Letters come out upper-case and the editor holds two digits at most, so the "c" is
            // dropped.
            QCOMPARE(Editor(map)->text(), QStringLiteral("AB"));
            QTest::keyClick(Editor(map), Qt::Key_Return);
            QCOMPARE(Cell(map, 5, 3), QStringLiteral("AB"));
            QCOMPARE(map.Grid()->currentIndex(), map.Grid()->model()->index(5, 4));

            // Enter on byte F wraps from record 4 but not from record 0x7F.
            Select(map, 4, 15);
            // The first Enter on the grid opens the editor and the second commits it, so the move
            // checked is the one Enter makes from an open editor.
            QTest::keyClick(map.Grid(), Qt::Key_Return);
            QTest::keyClick(Editor(map), Qt::Key_Return);
            QCOMPARE(map.Grid()->currentIndex(), map.Grid()->model()->index(5, 0));
            Select(map, 0x7F, 15);
            QTest::keyClick(map.Grid(), Qt::Key_Return);
            QTest::keyClick(Editor(map), Qt::Key_Return);
            QCOMPARE(map.Grid()->currentIndex(), map.Grid()->model()->index(0x7F, 15));

            // Leaving the editor pads: "5" is 05, an empty text FF.
            Select(map, 1, 0);
            Type(map, QStringLiteral("5"));
            // Committing the open editor counts as leaving it, which is where the padding happens.
            map.Grid()->Editor()->CommitOpenEditor();
            QCOMPARE(Cell(map, 1, 0), QStringLiteral("05"));
            Select(map, 1, 1);
            QTest::keyClick(map.Grid(), Qt::Key_Return);
            QTest::keyClick(Editor(map), Qt::Key_Backspace);
            QCOMPARE(Editor(map)->text(), QString());
            map.Grid()->Editor()->CommitOpenEditor();
            QCOMPARE(Cell(map, 1, 1), QStringLiteral("FF"));

            // Esc and a scroll both put the old digits back.
            Select(map, 2, 0);
            // Taken before typing, so the check holds whatever byte the image has there.
            const QString before = Cell(map, 2, 0);
            Type(map, QStringLiteral("1"));
            QTest::keyClick(Editor(map), Qt::Key_Escape);
            QVERIFY(Editor(map) == nullptr);
            QCOMPARE(Cell(map, 2, 0), before);
            Type(map, QStringLiteral("1"));
            // Scrolling five steps closes the open editor without storing its digit.
            map.Grid()->verticalScrollBar()->setValue(map.Grid()->verticalScrollBar()->value() + 5);
            QVERIFY(Editor(map) == nullptr);
            QCOMPARE(Cell(map, 2, 0), before);
        });
    }

    void okStoresTheCopyAndCancelDropsIt() {
        auto window = Window();
        rqm47::RadioModel& model = window->Model();
        const rqm47::RadioImage start = model.radioImage;

        // OK without edits: the same bytes, records 256-511 included, and nothing modified.
        WithMemoryMap(*window, [](FrmMemoryMap& map) {
            QTest::mouseClick(map.findChild<QPushButton*>(QStringLiteral("CmdOk")), Qt::LeftButton);
        });
        QVERIFY(model.radioImage == start);
        QVERIFY(!rqm47::IsImageModified(model));

        WithMemoryMap(*window, [](FrmMemoryMap& map) {
            Select(map, 0x82, 13);
            Type(map, QStringLiteral("12"));
            QTest::mouseClick(map.findChild<QPushButton*>(QStringLiteral("CmdCancel")), Qt::LeftButton);
        });
        QVERIFY(model.radioImage == start);

        // An edit still open when OK is pressed is stored too; the window then has changes.
        WithMemoryMap(*window, [](FrmMemoryMap& map) {
            Select(map, 0x82, 13);
            Type(map, QStringLiteral("12"));
            // Moving away keeps the "12" typed at record 0x82, byte 13, as the check after the
            // dialog shows; the "3" at record 0x1FF, byte F, is still open when accept is called
            // directly.
            Select(map, 0x1FF, 15);
            QTest::keyClick(map.Grid(), Qt::Key_Return);
            QTest::keyClick(Editor(map), Qt::Key_Return);
            Type(map, QStringLiteral("3"));
            map.accept();
        });
        QCOMPARE(model.radioImage.At(0x82, 13), 0x12);
        // The single digit "3" is stored padded, as 0x03.
        QCOMPARE(model.radioImage.At(0x1FF, 15), 0x03);
        QVERIFY(rqm47::IsImageModified(model));
    }

    void theGestureWhileShownClosesIt() {
        auto window = Window();
        const std::uint8_t before = window->Model().radioImage.At(0, 0);
        WithMemoryMap(*window, [&window](FrmMemoryMap& map) {
            Select(map, 0, 0);
            Type(map, QStringLiteral("4"));
            // Emitted while the dialog is shown, the window's signal hides it at once and drops
            // the open edit: byte 0 of record 0 keeps its old value and no modal widget is left.
            emit window->memoryMapRequested();
            QVERIFY(!map.isVisible());
        });
        QCOMPARE(window->Model().radioImage.At(0, 0), before);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

// QTEST_MAIN builds the QApplication and runs the slots; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(MemoryMapTest)
#include "memory_map_test.moc"
