/*
 * Drives the main window's channel editing end to end. Channels are typed into the grid, and
 * commands are fired through strip buttons, menu actions or key presses. Results are read back
 * from both the grid cells and the decoded radio image. ScriptedPrompt answers the window's
 * questions from a preset list and records each question asked. initTestCase sends settings to a
 * temporary directory and init resets the prompt before each test. Later tests cover splitter
 * limits, pane switches, the visible-columns dialog, the manual flag and the About title.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "model/channel_codec.h"
#include "model/signalling_code.h"
#include "ui/grid_test_helpers.h"
#include "support/test_support.h"
#include "ui/main/about_dialog.h"
#include "ui/main/channel_grid.h"
#include "ui/main/frm_main.h"
#include "ui/main/main_container.h"
#include "ui/main/sel_columns_dialog.h"

namespace {

// The channel-button strip.
constexpr CommandId kUp = CommandId::kChannelUp;
// Short names for the strip commands that Press clicks.
constexpr CommandId kInsert = CommandId::kChannelInsert;
constexpr CommandId kDelete = CommandId::kChannelDelete;
constexpr CommandId kClear = CommandId::kChannelClear;

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FrmMain> Window() { return ShownWindow(prompt_); }

    // A channel typed into the grid, with a name and a signalling code.
    void MakeChannel(FrmMain& window, int channel, const char* rx, const char* name) {
        // The receive frequency is typed first because it is what creates the channel, so the name
        // then has a record to land in.
        TypeCell(window, channel, GridColumn::kRxFrequency, QString::fromLatin1(rx));
        TypeCell(window, channel, GridColumn::kName, QString::fromLatin1(name));
        // The code is the channel number times 111 as text, for example channel 2 gives "222".
        // This lets the move test see that the code travelled with its channel.
        rqm47::StoreSignallingCode(window.Model(), channel, std::to_string(channel * 111));
    }

    // Reads the name from the radio image rather than the grid, so the stored bytes are checked
    // and not just the display.
    QString NameInImage(FrmMain& window, int channel) {
        return QString::fromStdString(rqm47::DecodeChannelName(window.Model().radioImage, channel));
    }

    // Commands act on the grid's current row, so the row is selected before the strip button is
    // clicked.
    void Press(FrmMain& window, int channel, CommandId button) {
        window.Grid()->SetCurrentCell(channel, Col(GridColumn::kRxFrequency));
        QTest::mouseClick(window.StripButton(button), Qt::LeftButton);
    }

    ScriptedPrompt prompt_;
    QTemporaryDir settingsDir_;

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    // A fresh prompt each test keeps queued answers, the asked history and failNextAsk from
    // leaking between tests.
    void init() { prompt_ = ScriptedPrompt{}; }

    void moveUpAndDownCarryTheWholeChannel() {
        auto window = Window();
        MakeChannel(*window, 1, "145.5", "ONE");
        MakeChannel(*window, 2, "435.5", "TWO");
        // Up on channel 2 swaps it with channel 1. Row 1 then shows TWO's data, but its
        // channel-number cell stays "1", and the image names and the code "222" swap too. The
        // current row follows to 1 with the whole row selected, one index per grid column.
        Press(*window, 2, kUp);
        ChannelGrid* grid = window->Grid();
        QCOMPARE(CellText(grid, 1, GridColumn::kName), QStringLiteral("TWO"));
        QCOMPARE(CellText(grid, 1, GridColumn::kRxFrequency), QStringLiteral("435.50000"));
        QCOMPARE(CellText(grid, 1, GridColumn::kChannel), QStringLiteral("1"));
        QCOMPARE(NameInImage(*window, 1), QStringLiteral("TWO"));
        QCOMPARE(NameInImage(*window, 2), QStringLiteral("ONE"));
        QCOMPARE(rqm47::LoadSignallingCode(window->Model(), 1), std::string("222"));
        QCOMPARE(grid->CurrentRow(), 1);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), rqm47::kGridColumnCount);
        // Up on channel 1 changes nothing.
        Press(*window, 1, kUp);  // nothing above channel 1
        QCOMPARE(NameInImage(*window, 1), QStringLiteral("TWO"));
        // The menu action works on current row 1 and moves TWO back down to 2, and the current row
        // follows.
        window->Command(CommandId::kChannelDown)->trigger();
        QCOMPARE(NameInImage(*window, 2), QStringLiteral("TWO"));
        QCOMPARE(grid->CurrentRow(), 2);
        prompt_.answers = {PromptAnswer::kNo};
    }

    // Insert shifts channels down by one and drops channel 128. While 128 is in use it asks first,
    // and No leaves every channel as it was. Yes leaves channel 1 as a blank record of all 0xFF
    // bytes, with ONE at 2 and LAST gone.
    void insertAsksBeforeLosingChannel128() {
        auto window = Window();
        MakeChannel(*window, 1, "145.5", "ONE");
        MakeChannel(*window, 128, "146.5", "LAST");
        prompt_.answers = {PromptAnswer::kNo};
        Press(*window, 1, kInsert);
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("An insert will Cause the last Channel to be lost.Continue?"));
        QCOMPARE(NameInImage(*window, 1), QStringLiteral("ONE"));
        QCOMPARE(NameInImage(*window, 128), QStringLiteral("LAST"));

        prompt_.answers = {PromptAnswer::kYes};
        Press(*window, 1, kInsert);
        QCOMPARE(RecordHex(window->Model(), 1),
                 std::string("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QString());
        QCOMPARE(NameInImage(*window, 2), QStringLiteral("ONE"));
        QCOMPARE(CellText(window->Grid(), 128, GridColumn::kRxFrequency), QString());
        QCOMPARE(NameInImage(*window, 128), QString());

        const std::size_t asked = prompt_.asked.size();
        // Channel 128 now holds what used to be the empty channel 127, so no question is asked and
        // ONE moves from 2 to 3.
        Press(*window, 2, kInsert);  // channel 128 is empty now: no question
        QCOMPARE(prompt_.asked.size(), asked);
        QCOMPARE(NameInImage(*window, 3), QStringLiteral("ONE"));
        prompt_.answers = {PromptAnswer::kNo};
    }

    // Channel 128 has nothing below it, so Insert (answered Yes) and Delete there only blank it.
    // Delete on channel 1 pulls TWO up from 2, and Clear blanks in place.
    void insertAndDeleteOnChannel128ClearIt() {
        auto window = Window();
        MakeChannel(*window, 128, "146.5", "LAST");
        prompt_.answers = {PromptAnswer::kYes};
        Press(*window, 128, kInsert);
        QCOMPARE(CellText(window->Grid(), 128, GridColumn::kRxFrequency), QString());
        MakeChannel(*window, 128, "146.5", "LAST");
        MakeChannel(*window, 1, "145.5", "ONE");
        MakeChannel(*window, 2, "145.6", "TWO");
        Press(*window, 128, kDelete);
        QCOMPARE(NameInImage(*window, 128), QString());
        Press(*window, 1, kDelete);
        QCOMPARE(NameInImage(*window, 1), QStringLiteral("TWO"));
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QStringLiteral("145.60000"));
        Press(*window, 1, kClear);
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QString());
        QCOMPARE(NameInImage(*window, 1), QString());
        prompt_.answers = {PromptAnswer::kNo};
    }

    // Copying empty channel 5 leaves Paste disabled, and copying channel 4 enables it. After the
    // copy the current column is RX frequency, although column 3 was current before.
    void copyPasteAndTheirEnabling() {
        auto window = Window();
        QAction* paste = window->Command(CommandId::kEditPaste);
        MakeChannel(*window, 4, "438.5", "COPY");
        window->Grid()->SetCurrentCell(5, 1);
        window->EditCopy();  // an empty channel is not copied
        QVERIFY(!paste->isEnabled());
        window->Grid()->SetCurrentCell(4, 3);
        window->EditCopy();
        QVERIFY(paste->isEnabled());
        auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("tlbActions"));
        QVERIFY(toolbar->actions().contains(paste));  // the toolbar button is the menu item
        QCOMPARE(window->Grid()->CurrentCol(), Col(GridColumn::kRxFrequency));

        // After Up, COPY sits in channel 3. The paste gives channel 9 the same record bytes, so
        // the copy holds the whole record and not a reference to channel 4.
        Press(*window, 4, kUp);  // moving does not touch what was copied
        window->Grid()->SetCurrentCell(9, 1);
        window->EditPaste();
        QCOMPARE(NameInImage(*window, 9), QStringLiteral("COPY"));
        QCOMPARE(RecordHex(window->Model(), 9), RecordHex(window->Model(), 3));

        window->Grid()->SetCurrentCell(9, 1);
        window->EditClear();
        QCOMPARE(NameInImage(*window, 9), QString());

        prompt_.answers = {PromptAnswer::kOk};
        // After FileNew, answered Ok, Paste is disabled even though HasClipboard still reports a
        // copied channel.
        window->FileNew();
        QVERIFY(!paste->isEnabled());
        QVERIFY(window->HasClipboard());
    }

    void ctrlCInsideTheFrequencyEditorCopiesTheChannel() {
        auto window = Window();
        MakeChannel(*window, 2, "145.5", "KEY");
        ChannelGrid* grid = window->Grid();
        grid->SetCurrentCell(2, 1);
        // Ctrl+C inside the open text editor copies the whole channel, not the selected text.
        // Ctrl+V and Ctrl+D on the grid then paste into and clear channel 6.
        grid->BeginCellEdit();
        QVERIFY(grid->TextEditor() != nullptr && grid->TextEditor()->isVisible());
        QTest::keyClick(grid->TextEditor(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(window->Command(CommandId::kEditPaste)->isEnabled());
        grid->SetCurrentCell(6, 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(NameInImage(*window, 6), QStringLiteral("KEY"));
        QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(NameInImage(*window, 6), QString());
        QTest::keyClick(grid, Qt::Key_D);  // without Ctrl: nothing
        QCOMPARE(NameInImage(*window, 2), QStringLiteral("KEY"));
        prompt_.answers = {PromptAnswer::kNo};
    }

    void aFaultInsideACommandIsReportedAndTheWindowGoesOn() {
        auto window = Window();
        MakeChannel(*window, 1, "145.5", "ONE");
        MakeChannel(*window, 128, "146.5", "LAST");
        // The prompt throws on the Insert question. The window catches it, shows a critical
        // message with the error text and leaves both channels untouched.
        prompt_.failNextAsk = true;  // the Insert question fails
        Press(*window, 1, kInsert);
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("The command could not be completed: the prompt failed"));
        QVERIFY(prompt_.asked.back().icon == rqm47::ui::PromptIcon::kCritical);
        QCOMPARE(NameInImage(*window, 1), QStringLiteral("ONE"));
        QCOMPARE(NameInImage(*window, 128), QStringLiteral("LAST"));

        // The window goes on, and every command commits an open edit first, here a view switch.
        ChannelGrid* grid = window->Grid();
        grid->SetCurrentCell(3, Col(GridColumn::kRxFrequency));
        // Opens the RX frequency editor seeded with "435.5". Triggering View Status first commits
        // it, stored as "435.50000", and then toggles the status pane off.
        grid->BeginCellEdit(QStringLiteral("435.5"));
        window->Command(CommandId::kViewStatus)->trigger();
        QVERIFY(!grid->IsEditorOpen());
        QCOMPARE(CellText(grid, 3, GridColumn::kRxFrequency), QStringLiteral("435.50000"));
        QVERIFY(!window->Command(CommandId::kViewStatus)->isChecked());
        prompt_.answers = {PromptAnswer::kNo};
    }

    void splittersStopAtTheContainersEdges() {
        auto window = Window();
        rqm47::ui::MainContainer* container = window->Container();
        // bar is the splitter's width. Dragging far right stops at width - bar, and dragging past
        // the left stops at 0 with the grid starting at bar. Splitter 1 stops in the same way, and
        // a negative resize height clamps to 0.
        const int bar = container->Layout().Geometry().splitter0.width();
        container->DragSplitter0To(100000);
        QCOMPARE(container->Layout().Splitter0Left(), container->width() - bar);
        container->DragSplitter0To(-50);
        QCOMPARE(container->Layout().Splitter0Left(), 0);
        QCOMPARE(container->Layout().Geometry().gridPane.left(), bar);
        container->DragSplitter1To(100000);
        QCOMPARE(container->Layout().Splitter1Top(), container->height() - bar);
        container->DragSplitter1To(-5);
        QCOMPARE(container->Layout().Geometry().gridPane.height(), 0);
        container->Layout().Resize(QSize(10, -20));
        QCOMPARE(container->Layout().Container().height(), 0);
    }

    // Hiding the buttons puts the grid at left 0, and showing them resets splitter 0 to width / 6.
    // Hiding the status log gives the grid the full height. Showing it gives height / 4 * 3, with
    // integer division first, so 402 gives 100 * 3 = 300.
    void viewSwitchesHideAndRestoreThePanes() {
        auto window = Window();
        rqm47::ui::MainContainer* container = window->Container();
        QAction* buttons = window->Command(CommandId::kViewButtons);
        QAction* status = window->Command(CommandId::kViewStatus);
        buttons->trigger();
        QVERIFY(!buttons->isChecked());
        QVERIFY(window->StripButton(CommandId::kChannelUp)->isHidden() || !window->StripButton(CommandId::kChannelUp)->isVisible());
        QCOMPARE(container->Layout().Geometry().gridPane.left(), 0);
        buttons->trigger();
        QVERIFY(buttons->isChecked());
        QCOMPARE(container->Layout().Splitter0Left(), container->width() / 6);

        status->trigger();
        QVERIFY(!status->isChecked());
        QVERIFY(!window->StatusLog()->isVisible());
        QCOMPARE(container->Layout().Geometry().gridPane.height(), container->height());
        status->trigger();
        QVERIFY(window->StatusLog()->isVisible());
        QCOMPARE(container->Layout().Geometry().gridPane.height(), container->height() / 4 * 3);
    }

    void visibleColumnsDialog() {
        rqm47::ui::ColumnVisibility all;
        all.fill(true);
        // Language 0 gives the English labels checked here, and language 1 below the Chinese ones.
        // Boxes 1 and 14 are hidden but still hold values that Inverse, Select All and Result use.
        rqm47::ui::SelColumnsDialog dialog(all, 0, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Visible Columns"));
        QCOMPARE(dialog.Box(9)->text(), QStringLiteral("SignalCode"));
        QCOMPARE(dialog.Box(10)->text(), QStringLiteral("PTT ID"));
        QVERIFY(dialog.Box(1)->isHidden());
        QVERIFY(dialog.Box(14)->isHidden());
        dialog.Inverse();
        QVERIFY(dialog.Box(1)->isChecked());  // RX Freq is never inverted away
        QVERIFY(!dialog.Box(2)->isChecked());
        QVERIFY(dialog.Box(14)->isChecked());
        dialog.SelectAll();
        dialog.Box(2)->setChecked(false);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(!dialog.Result()[2]);
        QVERIFY(dialog.Result()[11]);  // Select All ticks the hidden boxes up to 13 too
        QVERIFY(dialog.Result()[14]);

        rqm47::ui::SelColumnsDialog chinese(all, 1, nullptr);
        QCOMPARE(chinese.Box(9)->text(), QStringLiteral("信令码"));

        auto window = Window();
        // trigger blocks in the dialog's modal loop, and a zero-delay timer runs inside that loop,
        // so it can find the dialog, unchecks TX Freq, inverts the boxes and presses OK.
        QTimer::singleShot(0, [] {
            auto* open = qobject_cast<rqm47::ui::SelColumnsDialog*>(QApplication::activeModalWidget());
            QVERIFY(open != nullptr);
            open->Box(2)->setChecked(false);
            open->Inverse();
            QTest::mouseClick(open->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        window->Command(CommandId::kViewColumns)->trigger();
        QVERIFY(!window->Grid()->isColumnHidden(Col(GridColumn::kTxFrequency)));  // inverted back
        QVERIFY(window->Grid()->isColumnHidden(Col(GridColumn::kDecode)));
        QVERIFY(!window->Grid()->isColumnHidden(Col(GridColumn::kRxFrequency)));
        QVERIFY(!window->ColumnVisible()[Col(GridColumn::kVox)]);  // flipped by Inverse
        QVERIFY(window->Grid()->isColumnHidden(Col(GridColumn::kVox)));  // start-up width is 0
        QVERIFY(window->ColumnVisible()[Col(GridColumn::kMore)]);
    }

    void manualAboutAndTheMemoryMapGesture() {
        auto window = Window();
        QAction* manual = window->Command(CommandId::kSetupManual);
        QVERIFY(!manual->isVisible());
        manual->trigger();
        QVERIFY(manual->isChecked());
        // The Setup Manual action is hidden from the menu but still works. Each trigger toggles
        // bit 0x10 of image byte (0x83, 1).
        QCOMPARE(window->Model().radioImage.At(0x83, 1) & 0x10, 0x10);
        manual->trigger();
        QCOMPARE(window->Model().radioImage.At(0x83, 1) & 0x10, 0x00);

        rqm47::ui::AboutDialog about(0, nullptr);
        QCOMPARE(about.windowTitle(), QStringLiteral("About RQ-M47"));

        QSignalSpy gesture(window.get(), &FrmMain::memoryMapRequested);
        auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("tlbActions"));
        // A single Ctrl+Shift right-click on the toolbar is not enough to emit memoryMapRequested.
        QTest::mouseClick(toolbar, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(gesture.count(), 0);  // the whole gesture opens the memory map (its own test)
        prompt_.answers = {PromptAnswer::kNo};
    }
};

QTEST_MAIN(EditingTest)
#include "editing_test.moc"
