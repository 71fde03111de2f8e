/*
 * Drives the main window end to end through its public commands, its channel grid and a scripted
 * prompt that hands out queued answers, files and names and records every question asked. Windows
 * are built by Window(), which points settings, read backups and the help page at temporary
 * folders. Those folders are set up once in initTestCase, and init clears them before each test.
 * Tests that change the image close through CloseWithoutSaving so the save question gets a
 * scripted No. Transfers run against the pty emulator, and tests wait on transferFinished before
 * checking the log, the prompts and the image.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "files/data_file.h"
#include "model/channel_codec.h"
#include "print/channel_list_print.h"
#include "ui/grid_test_helpers.h"
#include "support/test_support.h"
#include "ui/main/channel_grid.h"
#include "ui/main/frm_main.h"
#include "ui/main/ui_text.h"
#include "ui/main/main_container.h"
#include "ui/main/port_menu.h"
#include "emulator/pty_emulator.h"

namespace {

// Channels are 1-based and model rows 0-based. Scrolling first keeps visualRect on screen, so the
// click lands on the cell even for low rows.
void ClickCell(ChannelGrid* grid, int channel, GridColumn column) {
    const QModelIndex index = grid->model()->index(channel - 1, Col(column));
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Selects a cell without editing it, as the arrow keys would.
void GoTo(ChannelGrid* grid, int channel, GridColumn column) {
    grid->SetCurrentCell(channel, Col(column));
    // Focus on the grid itself lets the key clicks that follow reach its key handling, where a
    // typed character opens the text editor.
    grid->setFocus();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // The help file named here stays absent until helpTopicsOpensTheGuideOrSaysItIsMissing writes
    // it; a non-empty file is opened by Start as the window comes up.
    std::unique_ptr<FrmMain> Window(const QString& file = {}, QStringList probeDevices = {}) {
        rqm47::ui::FrmMainOptions options;
        options.helpFile = helpDir_.filePath(QStringLiteral("general.htm"));
        // The probe writes to the ports it opens: only ever to those a test names.
        options.probePorts = !probeDevices.isEmpty();
        options.probeDevices = probeDevices;
        auto window = std::make_unique<FrmMain>(prompt_, options);
        window->Start(file);
        window->show();
        // Activation and the exposure wait make the mouse and key clicks that follow reach a
        // shown, focused window.
        window->activateWindow();
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(window.get());
        return window;
    }

    // Types an RX frequency into an empty channel through the grid.
    void TypeChannel(FrmMain& window, int channel, const QString& rx) {
        ChannelGrid* grid = window.Grid();
        GoTo(grid, channel, GridColumn::kRxFrequency);
        // The first character goes to the grid, which opens the editor holding it; the rest is
        // typed into that editor and Enter commits the value.
        QTest::keyClicks(grid, rx.left(1));
        QTest::keyClicks(grid->TextEditor(), rx.mid(1));
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
    }

    void CloseWithoutSaving(FrmMain& window) {
        // Only one answer is queued: a changed image makes close ask once, and No lets it close
        // without a file being written.
        prompt_.answers = {PromptAnswer::kNo};
        window.close();
    }

    // Shared by every window a test builds; init resets it, so no answer, file choice or recorded
    // question leaks between tests.
    ScriptedPrompt prompt_;
    // QSettings is redirected here in initTestCase, so the language, layout and verify preferences
    // never touch the user's own.
    QTemporaryDir settingsDir_;
    QTemporaryDir helpDir_;
    QTemporaryDir dataHome_;  // where the backups of the reads go

private slots:
    void initTestCase() {
        // Set before any window exists, so a read's backup lands under dataHome_ in the QN/RQ-M47
        // folder that the organisation and application names below make up.
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QCoreApplication::setOrganizationName(QStringLiteral("QN"));
        QCoreApplication::setApplicationName(QStringLiteral("RQ-M47"));
    }

    void init() {
        prompt_ = ScriptedPrompt{};
        // Clearing the stored preferences makes each window start in English with verify after
        // write off, whatever the test before chose.
        QSettings(QStringLiteral("QN"), QStringLiteral("RQ-M47")).clear();
    }

    // A lone & is dropped, && becomes one &, a trailing & vanishes and a bracketed accelerator
    // such as (&R) goes with its brackets. In &(&R) both rules apply and nothing is left.
    void tooltipsDropTheMnemonicMarkers() {
        const std::pair<const char*, const char*> cases[] = {
            {"&Read", "Read"},         {"读取(&R)", "读取"}, {"Save &As...", "Save As..."},
            {"A&&B", "A&B"},           {"(&&)", "(&)"},      {"end&", "end"},
            {"&(&R)", ""},             {"", ""},
        };
        for (const auto& [caption, tip] : cases) {
            QCOMPARE(rqm47::ui::WithoutMnemonic(QString::fromUtf8(caption)), QString::fromUtf8(tip));
        }
    }

    void startsUntitledUnchangedAndEnglish() {
        auto window = Window();
        QCOMPARE(window->windowTitle(), QStringLiteral("RQ-M47 [File Name: Untitled]"));
        QVERIFY(!rqm47::IsImageModified(window->Model()));
        QCOMPARE(window->Grid()->model()->headerData(9, Qt::Horizontal).toString(),
                 QStringLiteral("SignalCode"));
        // COM1 starts checked without any probe having run.
        QVERIFY(window->Ports()->ComAction(1)->isChecked());
        QVERIFY(!window->Command(CommandId::kEditPaste)->isEnabled());
        QCOMPARE(window->Command(CommandId::kChannelDelete)->toolTip(), QStringLiteral("Delete"));
        QCOMPARE(window->Command(CommandId::kEditClear)->toolTip(), QStringLiteral("Clear"));
        QCOMPARE(window->Command(CommandId::kTransferRead)->toolTip(), QStringLiteral("Read"));
        QCOMPARE(window->Command(CommandId::kHelpAbout)->toolTip(), QStringLiteral("About RQ-M47"));
        const QHeaderView* header = window->Grid()->horizontalHeader();
        // Every shown column, from column 1 on, must be wider than its caption in the header font,
        // so that no caption is cut off; the failing caption is printed.
        for (int c = 1; c < rqm47::kGridColumnCount; ++c) {
            const QString caption = window->Grid()->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(window->Grid()->isColumnHidden(c) ||
                         window->Grid()->columnWidth(c) > header->fontMetrics().horizontalAdvance(caption),
                     qPrintable(caption));
        }
        // The columns from Vox through More start hidden.
        for (int c = Col(GridColumn::kVox); c <= Col(GridColumn::kMore); ++c) {
            QVERIFY(window->Grid()->isColumnHidden(c));
        }
        // Row 127, the last channel row, is shown at start-up.
        QVERIFY(!window->Grid()->isRowHidden(127));
        window->close();
        QVERIFY(prompt_.asked.empty());  // nothing changed, nothing asked
    }

    // File -> Print paints the shared layout: the window's pages are the layout's pages.
    void printPaintsTheSharedLayout() {
        auto window = Window(QString::fromStdString(rqm47::test::TestDataPath("full.dat")));
        QAction* print = window->Command(CommandId::kFilePrint);
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(window->findChild<QToolBar*>(QStringLiteral("tlbActions"))->actions().contains(print));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("list.pdf"));
        {
            QPdfWriter writer(file);
            QVERIFY(window->PrintList(writer));
            // Paginating the same model on the same writer gives the page count that PrintList
            // should have painted.
            const rqm47::PrintPages pages = rqm47::PaginateChannelList(window->Model(), writer);
            QFile pdf(file);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // The negative lookahead keeps /Type /Pages, the page-tree node, out of the count, so
            // only real page objects are matched.
            static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
            QCOMPARE(QString::fromLatin1(pdf.readAll()).count(page), pages.Total());
            QVERIFY(pages.channelPages >= 3);  // 128 channels
        }
        CloseWithoutSaving(*window);
    }

    void portProbeEnablesThePortsThatOpen() {
        rqm47::PtyEmulator radio(rqm47::test::StartedModel().radioImage, rqm47::EmulatorOptions{});
        QVERIFY(!radio.Open().has_value());
        const QString pty = QString::fromStdString(radio.portName());
        // Probe devices go to the COM entries in order: a path that cannot open, the emulator's
        // pty and two empty names. Only the second entry's port opens.
        auto window = Window({}, {QStringLiteral("/dev/rqm47-no-such-port"), pty, QString(), QString()});
        QAction* com1 = window->Ports()->ComAction(1);
        QAction* com2 = window->Ports()->ComAction(2);
        // The probe result arrives after the window is shown, so this polls for up to five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(com2->isEnabled(), 5000);
        QVERIFY(!com1->isEnabled());
        QVERIFY(com1->isChecked());  // port 1 keeps its check mark although it cannot open
        QVERIFY(!window->Ports()->ComAction(3)->isEnabled());
        // Choosing COM2 stores 2 as the model's port and moves the check mark off COM1.
        com2->trigger();
        QCOMPARE(window->Model().comPort, std::uint8_t{2});
        QVERIFY(!com1->isChecked());
    }

    // A decimal comma is a point, a text that is no number keeps the cell, Tab moves to the
    // next visible column, a hidden column is never edited and Esc closes a tone list.
    void gridKeyboardCommaTabAndHiddenColumns() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        const auto rx = [&] {
            return grid->model()->index(3, Col(GridColumn::kRxFrequency)).data().toString();
        };
        // The comma in 145,5 is taken as a decimal point, and the cell shows the value with five
        // decimals.
        TypeChannel(*window, 4, QStringLiteral("145,5"));
        QCOMPARE(rx(), QStringLiteral("145.50000"));
        GoTo(grid, 4, GridColumn::kRxFrequency);
        QTest::keyClick(grid, Qt::Key_1);
        // The text is replaced by a lone point, which is no number, so Enter keeps the earlier
        // 145.50000.
        grid->TextEditor()->selectAll();
        QTest::keyClicks(grid->TextEditor(), QStringLiteral("."));
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
        QCOMPARE(rx(), QStringLiteral("145.50000"));

        // A width of zero hides the TX column. Tab after the RX edit must then skip it and land on
        // Decode.
        grid->SetColumnWidthTwips(Col(GridColumn::kTxFrequency), 0);
        GoTo(grid, 4, GridColumn::kRxFrequency);
        QTest::keyClick(grid, Qt::Key_1);
        QTest::keyClicks(grid->TextEditor(), QStringLiteral("46.52"));
        QTest::keyClick(grid->TextEditor(), Qt::Key_Tab);
        QCOMPARE(rx(), QStringLiteral("146.52000"));
        QCOMPARE(grid->currentIndex().column(), Col(GridColumn::kDecode));
        GoTo(grid, 4, GridColumn::kTxFrequency);
        QTest::keyClick(grid, Qt::Key_5);
        // A digit typed on the hidden TX cell opens no editor.
        QVERIFY(grid->TextEditor() == nullptr);

        ClickCell(grid, 4, GridColumn::kDecode);
        QComboBox* tone = grid->ToneEditor();
        QVERIFY(tone != nullptr);
        // Esc in the tone box's line edit closes the box without a commit.
        QTest::keyClick(tone->lineEdit(), Qt::Key_Escape);
        QVERIFY(grid->ToneEditor() == nullptr);
        CloseWithoutSaving(*window);
    }

    // The log shows at start-up, the grid takes what the window gains, and the window opens
    // again as it was left.
    void layoutShowsTheLogAndIsRemembered() {
        // These carry what the first window left into the second, which must reopen at the same
        // size and log height.
        QSize size;
        int statusHeight = 0;
        {
            auto window = Window();
            auto* container = window->findChild<rqm47::ui::MainContainer*>();
            QVERIFY(container != nullptr);
            QVERIFY(container->Layout().StatusHeight() > 40);
            const int gridBefore = container->Layout().Geometry().gridPane.height();
            const int statusBefore = container->Layout().StatusHeight();
            // Growing the window by 100 must grow only the grid pane; QTRY waits for the layout to
            // follow the resize.
            window->resize(window->width(), window->height() + 100);
            QTRY_COMPARE(container->Layout().Geometry().gridPane.height(), gridBefore + 100);
            QCOMPARE(container->Layout().StatusHeight(), statusBefore);
            // The splitter drag sets a log height of the user's own, which is then what must be
            // remembered.
            container->DragSplitter1To(container->height() - 150);
            size = window->size();
            statusHeight = container->Layout().StatusHeight();
            // Closing an unchanged window asks nothing and stores the layout that the next window
            // reads.
            window->close();
        }
        auto window = Window();
        auto* container = window->findChild<rqm47::ui::MainContainer*>();
        QCOMPARE(window->size(), size);
        QCOMPARE(container->Layout().StatusHeight(), statusHeight);
        window->close();
    }

    // Qt's own buttons speak Chinese with the window, when the system has their translation.
    void chineseReachesTheStandardButtons() {
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qt_zh_CN.qm"))) {
            QSKIP("Qt's Chinese translation is not installed");
        }
        auto window = Window();
        // Switching to Chinese also loads Qt's own translation, so a message box built afterwards
        // shows a translated Yes; switching back restores &Yes.
        window->Command(CommandId::kLanguageChinese)->trigger();
        {
            QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
            QVERIFY(box.button(QMessageBox::Yes)->text() != QStringLiteral("&Yes"));
        }
        window->Command(CommandId::kLanguageEnglish)->trigger();
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        window->close();
    }

    void typingAFrequencyIntoAnEmptyRowFillsTheDefaults() {
        auto window = Window();
        // 145.5031 is snapped to 145.50500, TX copies RX, and Decode, power and PTT ID take None,
        // High and Off.
        TypeChannel(*window, 3, QStringLiteral("145.5031"));
        ChannelGrid* grid = window->Grid();
        QCOMPARE(CellText(grid, 3, GridColumn::kRxFrequency), QStringLiteral("145.50500"));
        QCOMPARE(CellText(grid, 3, GridColumn::kTxFrequency), QStringLiteral("145.50500"));
        QCOMPARE(CellText(grid, 3, GridColumn::kDecode), QStringLiteral("None"));
        QCOMPARE(CellText(grid, 3, GridColumn::kTxPower), QStringLiteral("High"));
        QCOMPARE(CellText(grid, 3, GridColumn::kPttId), QStringLiteral("Off"));
        // RecordHex prints each byte as two hex digits and a space. Offset 36 therefore skips the
        // first 12 bytes and compares the last four of the 16-byte record.
        QCOMPARE(RecordHex(window->Model(), 3).substr(36), std::string("04 00 FF FF"));
        QVERIFY(rqm47::IsImageModified(window->Model()));
        QCOMPARE(grid->CurrentCol(), Col(GridColumn::kTxFrequency));  // Enter moved right
        CloseWithoutSaving(*window);
    }

    void aDigitOnAnEmptyRowsTxOrNameColumnStartsTheRxEdit() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        for (GridColumn column : {GridColumn::kTxFrequency, GridColumn::kName}) {
            GoTo(grid, 5, column);
            QTest::keyClick(grid, Qt::Key_4);
            // A digit on TX or Name of an empty row jumps to RX and opens its editor holding that
            // digit.
            QVERIFY(grid->TextEditor() != nullptr && grid->TextEditor()->isVisible());
            QCOMPARE(grid->CurrentCol(), Col(GridColumn::kRxFrequency));
            QCOMPARE(grid->TextEditor()->text(), QStringLiteral("4"));
            QTest::keyClick(grid->TextEditor(), Qt::Key_Escape);
            QVERIFY(!grid->IsEditorOpen());
        }
        // The loop ran twice and each edit ended with Esc, so neither pass changed the image.
        QVERIFY(!rqm47::IsImageModified(window->Model()));  // Esc wrote nothing
        GoTo(grid, 5, GridColumn::kDecode);
        QTest::keyClick(grid, Qt::Key_4);  // other columns take no digits
        QVERIFY(!grid->IsEditorOpen());
    }

    void clearingRxEmptiesTheRowAndTxAcrossRxSetsTheShift() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        TypeChannel(*window, 1, QStringLiteral("145.5"));
        ClickCell(grid, 1, GridColumn::kTxFrequency);
        QVERIFY(grid->TextEditor() != nullptr && grid->TextEditor()->isVisible());
        QTest::keyClicks(grid->TextEditor(), QStringLiteral("144.9"));
        // TX 144.9 lies below RX 145.5 and leaves 0x40 in the top two bits of the flags byte. TX
        // 146.1 lies above it and gives 0x80 instead.
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
        QCOMPARE(window->Model().radioImage.At(1, rqm47::kFlagsByte) & 0xC0, 0x40);
        ClickCell(grid, 1, GridColumn::kTxFrequency);
        QTest::keyClicks(grid->TextEditor(), QStringLiteral("146.1"));
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
        QCOMPARE(window->Model().radioImage.At(1, rqm47::kFlagsByte) & 0xC0, 0x80);

        // Without a transmit frequency, a click on Encode opens the TX editor instead.
        ClickCell(grid, 1, GridColumn::kTxFrequency);
        // The editor opens with its text selected, so one Backspace empties TX; Enter then clears
        // TX, and Encode shows blank with it.
        QTest::keyClick(grid->TextEditor(), Qt::Key_Backspace);
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
        QCOMPARE(CellText(grid, 1, GridColumn::kEncode), QString());
        ClickCell(grid, 1, GridColumn::kEncode);
        QVERIFY(grid->TextEditor() != nullptr && grid->TextEditor()->isVisible());
        QCOMPARE(grid->CurrentCol(), Col(GridColumn::kTxFrequency));
        QTest::keyClick(grid->TextEditor(), Qt::Key_Escape);

        // Emptying RX clears the whole record back to FF bytes, so TX goes blank as well.
        ClickCell(grid, 1, GridColumn::kRxFrequency);
        QTest::keyClick(grid->TextEditor(), Qt::Key_Backspace);  // all text was selected
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
        QCOMPARE(CellText(grid, 1, GridColumn::kTxFrequency), QString());
        QCOMPARE(RecordHex(window->Model(), 1),
                 std::string("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
        CloseWithoutSaving(*window);
    }

    void editorKeyFilters() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        GoTo(grid, 2, GridColumn::kRxFrequency);
        QTest::keyClick(grid, Qt::Key_1);
        QLineEdit* editor = grid->TextEditor();
        QVERIFY(editor != nullptr);
        // After the 1 typed on the grid, these keys make nine characters; x is refused and the
        // final 9 would be a tenth.
        QTest::keyClicks(editor, QStringLiteral("45.50000x9"));  // letters refused, 9 at most
        QCOMPARE(editor->text(), QStringLiteral("145.50000"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("4"));  // a selection can be typed over
        QCOMPARE(editor->text(), QStringLiteral("4"));
        QTest::keyClick(editor, Qt::Key_Escape);

        TypeChannel(*window, 2, QStringLiteral("145.5"));
        ClickCell(grid, 2, GridColumn::kName);
        editor = grid->TextEditor();
        QVERIFY(editor != nullptr);
        // The name stops at seven characters, so both H and { are dropped.
        QTest::keyClicks(editor, QStringLiteral("ABCDEFGH{"));
        QCOMPARE(editor->text(), QStringLiteral("ABCDEFG"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("X"));  // a full name can be typed over
        QCOMPARE(editor->text(), QStringLiteral("X"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("ABCDEFG"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Reading the name back from the image shows that Enter wrote all seven characters.
        QCOMPARE(QString::fromStdString(rqm47::DecodeChannelName(window->Model().radioImage, 2)),
                 QStringLiteral("ABCDEFG"));

        ClickCell(grid, 2, GridColumn::kDecode);
        QComboBox* tone = grid->ToneEditor();
        QVERIFY(tone != nullptr && tone->isVisible());
        tone->setEditText(QStringLiteral("D023"));
        // From D023 the box ends as D023N, so the 7 typed after N is dropped as well.
        QTest::keyClicks(tone->lineEdit(), QStringLiteral("Dn7"));  // D refused, n accepted as N
        QCOMPARE(tone->currentText(), QStringLiteral("D023N"));
        QTest::keyClick(tone->lineEdit(), Qt::Key_Return);
        QCOMPARE(CellText(grid, 2, GridColumn::kDecode), QStringLiteral("D023N"));
        // Offset 24 with length 5 picks bytes 8 and 9 of the record, which must read 23 80 after
        // D023N.
        QCOMPARE(RecordHex(window->Model(), 2).substr(24, 5), std::string("23 80"));
        // Enter in the tone box commits the value and moves on to Encode.
        QCOMPARE(grid->CurrentCol(), Col(GridColumn::kEncode));
        CloseWithoutSaving(*window);
    }

    void enterSkipsHiddenColumnsAndReturnsWhenNoneIsLeft() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        TypeChannel(*window, 1, QStringLiteral("145.5"));
        // Hides every column from SignalCode to More. Enter on Name then finds no visible column
        // to move to and stays on Name.
        for (int c = Col(GridColumn::kSignalCode); c <= Col(GridColumn::kMore); ++c) {
            grid->SetColumnWidthTwips(c, 0);
        }
        ClickCell(grid, 1, GridColumn::kName);
        QTest::keyClicks(grid->TextEditor(), QStringLiteral("HOME"));
        QTest::keyClick(grid->TextEditor(), Qt::Key_Return);
        QCOMPARE(grid->CurrentCol(), Col(GridColumn::kName));

        ClickCell(grid, 1, GridColumn::kBandwidth);
        QComboBox* list = grid->ListEditor();
        QVERIFY(list != nullptr && list->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Wide"));
        // Index 1 is the entry after Wide; committing it sets bit 0x20 of the flags byte.
        list->setCurrentIndex(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(window->Model().radioImage.At(1, rqm47::kFlagsByte) & 0x20, 0x20);
        // Enter from Bandwidth also ends on Name, since no visible column is left to go to.
        QCOMPARE(grid->CurrentCol(), Col(GridColumn::kName));
        CloseWithoutSaving(*window);
    }

    void channelCountHidesRows() {
        auto window = Window();
        // The count is written straight into the options record, so SetVisibleCHRows must be
        // called to apply it. With 15 stored, row 15 still shows and rows 16 to 127 hide.
        window->Model().radioImage.Set(rqm47::kOptionsRecord, rqm47::kChannelCountByte, 15);
        window->Grid()->SetVisibleCHRows();
        QVERIFY(!window->Grid()->isRowHidden(15));
        QVERIFY(window->Grid()->isRowHidden(16));
        QVERIFY(window->Grid()->isRowHidden(127));
        CloseWithoutSaving(*window);
    }

    void outOfRangeFrequencyIsReportedAndClamped() {
        auto window = Window();
        // 500 is above the range: the user is told once, under the product name, and the cell is
        // clamped to 479.99500.
        TypeChannel(*window, 1, QStringLiteral("500"));
        QCOMPARE(prompt_.asked.size(), size_t{1});
        QCOMPARE(prompt_.asked[0].text, QStringLiteral("Frequency is out of range."));
        QCOMPARE(prompt_.asked[0].title, QStringLiteral("RQ-M47"));
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QStringLiteral("479.99500"));
        CloseWithoutSaving(*window);
    }

    void saveOpenAndExitAskAndKeepTheTitle() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("radio.dat"));
        auto window = Window();
        TypeChannel(*window, 7, QStringLiteral("435.0125"));

        // The scripted dialog returns path; the prompt records the name and filter the save dialog
        // was offered.
        prompt_.saveFiles = {path};
        QVERIFY(window->FileSave());
        QCOMPARE(prompt_.suggestedNames.back(), QStringLiteral("Untitled.dat"));
        QCOMPARE(prompt_.filters.back(), QStringLiteral("ZUD Data Files (*.dat)"));
        QCOMPARE(window->windowTitle(), QStringLiteral("RQ-M47 [File Name: radio.dat]"));
        QVERIFY(!rqm47::IsImageModified(window->Model()));

        // A change, then Open: Cancel keeps everything; No opens the file as it was saved.
        TypeChannel(*window, 8, QStringLiteral("146"));
        // Cancel to the save question stops Open before any file is chosen, so channel 8 keeps its
        // edit.
        prompt_.answers = {PromptAnswer::kCancel};
        QVERIFY(!window->FileOpen());
        QCOMPARE(CellText(window->Grid(), 8, GridColumn::kRxFrequency), QStringLiteral("146.00000"));
        // No drops the edit, and the file comes back as saved: channel 7 set, channel 8 empty.
        prompt_.answers = {PromptAnswer::kNo};
        prompt_.openFiles = {path};
        QVERIFY(window->FileOpen());
        QCOMPARE(CellText(window->Grid(), 8, GridColumn::kRxFrequency), QString());
        QCOMPARE(CellText(window->Grid(), 7, GridColumn::kRxFrequency), QStringLiteral("435.01250"));
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("File has been modified, save it now?"));

        // Exit: Cancel stays, Yes with a cancelled save dialog stays, No closes.
        TypeChannel(*window, 9, QStringLiteral("146"));
        // With the name back at Untitled, the exit question uses the hasn't-been-saved wording
        // checked below.
        window->Model().currentFileName = "Untitled";
        prompt_.answers = {PromptAnswer::kCancel};
        QVERIFY(!window->close());
        // Yes leads to a save dialog that ends cancelled, so close still fails and the window
        // stays.
        prompt_.answers = {PromptAnswer::kYes};
        QVERIFY(!window->close());
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("File hasn't been saved, save it now?"));
        prompt_.answers = {PromptAnswer::kNo};
        QVERIFY(window->close());

        // The saved file opens at start-up too.
        auto reopened = Window(path);
        QCOMPARE(reopened->windowTitle(), QStringLiteral("RQ-M47 [File Name: radio.dat]"));
        QCOMPARE(CellText(reopened->Grid(), 7, GridColumn::kRxFrequency), QStringLiteral("435.01250"));
        QVERIFY(reopened->close());
    }

    void newAsksAndForeignFilesAreRefused() {
        QTemporaryDir dir;
        const QString foreign = dir.filePath(QStringLiteral("foreign.dat"));
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a data file");
        file.close();

        auto window = Window();
        TypeChannel(*window, 1, QStringLiteral("145.5"));
        // FileNew asks under the title alert, with Cancel as the default; Cancel keeps the typed
        // channel and the modified state.
        prompt_.answers = {PromptAnswer::kCancel};
        window->FileNew();
        QCOMPARE(prompt_.asked.back().title, QStringLiteral("alert"));
        QVERIFY(prompt_.asked.back().defaultAnswer == PromptAnswer::kCancel);
        QVERIFY(rqm47::IsImageModified(window->Model()));
        // Ok empties the image and leaves it unmodified.
        prompt_.answers = {PromptAnswer::kOk};
        window->FileNew();
        QVERIFY(!rqm47::IsImageModified(window->Model()));
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QString());

        // A file whose content is no data file is refused with an Error box, and the title stays
        // Untitled.
        QVERIFY(!window->OpenFile(foreign));
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("Incorrect File Type."));
        QCOMPARE(prompt_.asked.back().title, QStringLiteral("Error"));
        QCOMPARE(window->windowTitle(), QStringLiteral("RQ-M47 [File Name: Untitled]"));
        // A file the system cannot read is no foreign file: the product name titles the box,
        // which names the file.
        const QString missing = foreign + QStringLiteral(".missing");
        QVERIFY(!window->OpenFile(missing));
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("Cannot open %1: No such file or directory").arg(missing));
        QCOMPARE(prompt_.asked.back().title, QStringLiteral("RQ-M47"));

        // A save that is refused names the file too, and the image stays unsaved.
        QVERIFY(QFile::setPermissions(foreign, QFile::ReadOwner));
        TypeChannel(*window, 1, QStringLiteral("145.5"));
        prompt_.saveFiles = {foreign};
        QVERIFY(!window->FileSaveAs());
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("Cannot save %1: the file is read-only").arg(foreign));
        QVERIFY(rqm47::IsImageModified(window->Model()));
        // The same failure after switching to Chinese is reported in Chinese, with the path still
        // filled in.
        window->Command(CommandId::kLanguageChinese)->trigger();
        prompt_.saveFiles = {foreign};
        QVERIFY(!window->FileSaveAs());
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("无法保存 %1：文件是只读的").arg(foreign));
        CloseWithoutSaving(*window);
    }

    void languageSwitchRoundTripAndPreference() {
        auto window = Window();
        TypeChannel(*window, 1, QStringLiteral("145.5"));
        QVERIFY(rqm47::IsImageModified(window->Model()));
        window->Command(CommandId::kLanguageChinese)->trigger();
        // Column 9's caption is translated, while PTT ID in column 10 reads the same in both
        // languages.
        QCOMPARE(window->Grid()->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("信令码"));
        QCOMPARE(window->Grid()->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("PTT ID"));
        // Cell values follow the language too, and so do the strip button captions and the checked
        // language command.
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kTxPower), QStringLiteral("高"));
        QCOMPARE(window->StripButton(CommandId::kChannelInsert)->text(), QStringLiteral("插入信道"));
        QVERIFY(window->Command(CommandId::kLanguageChinese)->isChecked());
        QVERIFY(!window->Command(CommandId::kLanguageEnglish)->isChecked());
        window->Command(CommandId::kLanguageEnglish)->trigger();
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kTxPower), QStringLiteral("High"));
        QCOMPARE(window->Command(CommandId::kFileOpen)->text(), QStringLiteral("&Open"));
        // A language switch changes no data, so the image stays modified.
        QVERIFY(rqm47::IsImageModified(window->Model()));
        // The last choice, Chinese, is stored as language 1 on close, and the next window starts
        // with it.
        window->Command(CommandId::kLanguageChinese)->trigger();
        CloseWithoutSaving(*window);
        QCOMPARE(QSettings(QStringLiteral("QN"), QStringLiteral("RQ-M47")).value("language").toString(),
                 QStringLiteral("1"));
        auto next = Window();
        QCOMPARE(next->Model().languageIndex, std::uint8_t{1});
        QCOMPARE(next->Command(CommandId::kFileOpen)->text(), QStringLiteral("打开(&O)"));
    }

    void writeAndReadBackThroughTheEmulatedRadio() {
        auto window = Window();
        // Emitting aboutToShow lets the port menu build its entries as it would on opening; the
        // emulated-radio action can then be found by name.
        window->findChild<QMenu*>(QStringLiteral("mnuSet_COM"))->aboutToShow();
        QAction* emulated = window->findChild<QAction*>(QStringLiteral("port:emulated"));
        QVERIFY(emulated != nullptr);
        QCOMPARE(emulated->text(), QStringLiteral("Emulated radio"));
        emulated->trigger();
        QVERIFY(window->Ports()->Emulator() != nullptr);
        // The status line names the emulator's pty, and transfers go to that same device.
        QCOMPARE(window->ComStatus()->text(),
                 QStringLiteral("Emulated radio (%1)").arg(QString::fromStdString(window->Ports()->Emulator()->portName())));
        QCOMPARE(window->Ports()->TransferDevice(), QString::fromStdString(window->Ports()->Emulator()->portName()));

        TypeChannel(*window, 1, QStringLiteral("145.5"));
        TypeChannel(*window, 2, QStringLiteral("435.0125"));
        QSignalSpy finished(window.get(), &FrmMain::transferFinished);
        prompt_.answers = {PromptAnswer::kCancel};
        // Cancel to the confirmation stops the write before any transfer starts, and false is
        // returned.
        QVERIFY(!window->TransferWrite());  // the question declined
        QVERIFY(!window->Command(CommandId::kTransferVerify)->isChecked());
        // Turning verify on makes the write read the radio back, and the choice is saved as
        // verifyAfterWrite.
        window->Command(CommandId::kTransferVerify)->trigger();
        prompt_.answers = {PromptAnswer::kOk, PromptAnswer::kOk};
        QVERIFY(window->TransferWrite());
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("Write data to radio.\nDo you wish to continue?"));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.size(), 1);  // the write and its read-back are one transfer
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("Writing completed!"));
        QCOMPARE(window->ComStatus()->text(), QStringLiteral("Complete."));
        QVERIFY(window->StatusLog()->toPlainText().contains(QStringLiteral("Writing completed!")));
        QVERIFY2(window->StatusLog()->toPlainText().endsWith(QStringLiteral("Port Closed.\nVerified.")),
                 qPrintable(window->StatusLog()->toPlainText().right(300)));
        // A write sets no last-read image. Only a read does, and that later makes a write show its
        // changes first.
        QVERIFY(!window->LastReadImage().has_value());
        QVERIFY(QSettings(QStringLiteral("QN"), QStringLiteral("RQ-M47")).value("verifyAfterWrite").toBool());

        prompt_.answers = {PromptAnswer::kOk};
        window->FileNew();
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QString());
        prompt_.answers = {PromptAnswer::kOk, PromptAnswer::kOk};
        // The read refills the emptied grid from the emulator and keeps exactly one read-*.dat
        // backup, whose path ends the log.
        QVERIFY(window->TransferRead());
        QVERIFY(finished.wait(30000));
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("Reading completed!"));
        const QString backups = dataHome_.filePath(QStringLiteral("QN/RQ-M47/backups"));
        const QStringList kept = QDir(backups).entryList({QStringLiteral("read-*.dat")});
        QCOMPARE(kept.size(), 1);
        QVERIFY(window->StatusLog()->toPlainText().endsWith(
            QStringLiteral("Port Closed.\nBackup saved: %1/%2").arg(backups, kept.front())));
        QVERIFY(window->LastReadImage().has_value());
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kRxFrequency), QStringLiteral("145.50000"));
        QCOMPARE(CellText(window->Grid(), 2, GridColumn::kRxFrequency), QStringLiteral("435.01250"));

        // After a read, a write first shows what it changes in that radio.
        prompt_.answers = {PromptAnswer::kCancel};
        // After a read with no edits since, the write first says the radio already holds this
        // image; Cancel ends it there.
        QVERIFY(!window->TransferWrite());
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("The radio already holds this image."));
        // Once channel 1 changes, the review text lists each change as old value, arrow, new
        // value.
        TypeChannel(*window, 1, QStringLiteral("146.52"));
        prompt_.answers = {PromptAnswer::kCancel};
        QVERIFY(!window->TransferWrite());
        QVERIFY(prompt_.asked.back().text.startsWith(
            QStringLiteral("This write changes the radio as follows:\n")));
        QVERIFY(prompt_.asked.back().text.contains(
            QStringLiteral("CH 1 RX Freq 145.50000 \u2192 146.52000")));
        prompt_.answers = {PromptAnswer::kOk, PromptAnswer::kCancel};
        QVERIFY(!window->TransferWrite());  // reviewed, then the question declined
        QCOMPARE(prompt_.asked.back().text,
                 QStringLiteral("Write data to radio.\nDo you wish to continue?"));
        QVERIFY(rqm47::IsImageModified(window->Model()));
        // Nothing was written, so closing still asks about saving.
        prompt_.answers = {PromptAnswer::kNo};
        QVERIFY(window->close());
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("File hasn't been saved, save it now?"));
    }

    void aTransferLocksTheGridAndTheCommandsUntilItEnds() {
        auto window = Window();
        QVERIFY(window->Ports()->UseEmulatedRadio());
        QSignalSpy finished(window.get(), &FrmMain::transferFinished);
        QVERIFY(!window->TransferProgress()->isVisible());
        prompt_.answers = {PromptAnswer::kOk};
        // While the read runs, the grid and the file, edit, channel and transfer commands are
        // disabled and the progress bar shows.
        QVERIFY(window->TransferRead());
        QVERIFY(!window->Grid()->isEnabled());
        for (const CommandId id : {CommandId::kFileNew, CommandId::kFileOpen, CommandId::kFileSave,
                                   CommandId::kEditClear, CommandId::kChannelInsert, CommandId::kTransferRead,
                                   CommandId::kTransferWrite}) {
            QVERIFY(!window->Command(id)->isEnabled());
        }
        QVERIFY(!window->StripButton(CommandId::kChannelDelete)->isEnabled());
        QVERIFY(window->TransferProgress()->isVisible());
        QVERIFY(!window->TransferWrite());  // a second request is told, not ignored
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("A transfer is running: wait for it to end."));

        QVERIFY(finished.wait(30000));
        QCOMPARE(prompt_.asked.back().text, QStringLiteral("Reading completed!"));
        // Once transferFinished fires, all of it is enabled again, the progress bar hides and only
        // Paste stays off.
        QVERIFY(window->Grid()->isEnabled());
        QVERIFY(window->Command(CommandId::kFileNew)->isEnabled());
        QVERIFY(window->Command(CommandId::kTransferWrite)->isEnabled());
        QVERIFY(window->StripButton(CommandId::kChannelDelete)->isEnabled());
        QVERIFY(!window->Command(CommandId::kEditPaste)->isEnabled());  // nothing copied yet
        QVERIFY(!window->TransferProgress()->isVisible());
        CloseWithoutSaving(*window);
    }

    void saveAsOffersTheSuffixAndAddsIt() {
        auto window = Window();
        QTemporaryDir dir;
        // A chosen name without a suffix is saved with .dat added, and no file named plain two is
        // written.
        prompt_.saveFiles = {dir.filePath(QStringLiteral("two"))};
        QVERIFY(window->FileSaveAs());
        QCOMPARE(prompt_.suggestedNames.back(), QStringLiteral("Untitled.dat"));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("two.dat"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("two"))));
        QCOMPARE(window->windowTitle(), QStringLiteral("RQ-M47 [File Name: two.dat]"));
    }

    void closingDuringATransferEndsItFirst() {
        auto window = Window();
        QVERIFY(window->Ports()->UseEmulatedRadio());
        QSignalSpy finished(window.get(), &FrmMain::transferFinished);
        prompt_.answers = {PromptAnswer::kOk};
        QVERIFY(window->TransferRead());
        QVERIFY(!window->close());  // the radio gets its end byte first
        // A second close during the same transfer is refused as well.
        QVERIFY(!window->close());
        QVERIFY(finished.wait(30000));
        // When the transfer ends, the deferred close goes through and the window hides.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
        QVERIFY(!rqm47::IsImageModified(window->Model()));  // the read did not complete
        QVERIFY(window->StatusLog()->toPlainText().contains(QStringLiteral("Port Closed.")));
    }

    void aFailedReadOffersRetryAndCancelKeepsTheImage() {
        auto window = Window();
        rqm47::EmulatorOptions silent;
        // A silent emulator answers nothing, so the read runs into its timeout.
        silent.fault.kind = rqm47::EmulatorFault::Kind::kSilent;
        silent.keep = true;
        rqm47::PtyEmulator radio(window->Model().radioImage, silent);
        QVERIFY(!radio.Open().has_value());
        radio.Start();
        TypeChannel(*window, 1, QStringLiteral("145.5"));
        // TakeSnapshot makes the current image the unmodified baseline. The checks below then show
        // that the failed read changed neither the image nor its state.
        rqm47::TakeSnapshot(window->Model());
        const rqm47::RadioImage before = window->Model().radioImage;

        QSignalSpy finished(window.get(), &FrmMain::transferFinished);
        // Transfers go to this emulator's pty rather than to a COM port.
        window->Ports()->SetTransferDevice(QString::fromStdString(radio.portName()));
        // Ok starts the read, and Cancel answers the retry question asked after the timeout.
        prompt_.answers = {PromptAnswer::kOk, PromptAnswer::kCancel};
        QVERIFY(window->TransferRead());
        QVERIFY(finished.wait(30000));
        QCOMPARE(prompt_.AskedTexts().filter(QStringLiteral("Check Connection. Retry or Cancel?")).size(), 1);
        // Even a failed read leaves the status line at Complete, with the timeout written to the
        // log.
        QCOMPARE(window->ComStatus()->text(), QStringLiteral("Complete."));
        QVERIFY(window->StatusLog()->toPlainText().contains(
            QStringLiteral("ERROR:Timeout while waiting for data blocks.")));
        QVERIFY(window->Model().radioImage == before);
        QVERIFY(!rqm47::IsImageModified(window->Model()));
        radio.Stop();

        // A port that does not open: the system's text, and nothing else happens.
        window->Ports()->SetTransferDevice(QStringLiteral("/nonexistent/ttyRQ"));
        prompt_.answers = {PromptAnswer::kOk, PromptAnswer::kOk};
        QVERIFY(window->TransferRead());
        QVERIFY(finished.wait(30000));
        QVERIFY(prompt_.asked.back().icon == rqm47::ui::PromptIcon::kExclamation);
        QVERIFY(window->Model().radioImage == before);
    }

    void helpTopicsOpensTheGuideOrSaysItIsMissing() {
        auto window = Window();
        // The help page does not exist yet, so one message is shown, naming general.htm.
        window->HelpTopics();
        QCOMPARE(prompt_.asked.size(), size_t{1});
        QVERIFY(prompt_.asked[0].text.contains(QStringLiteral("general.htm")));
        QFile page(helpDir_.filePath(QStringLiteral("general.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>Guide</title></head><body>Guide</body></html>");
        page.close();
        // With the page written, HelpTopics opens it and asks nothing more.
        window->HelpTopics();
        QCOMPARE(prompt_.asked.size(), size_t{1});
    }
};

// Unlike the help lookup test, this needs a full application, because windows and widgets are
// built.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
