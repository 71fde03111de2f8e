/*
 * Tests undo and redo on the main window, driven as a user would drive it. Each test opens a shown
 * window, often fills some channels and marks the image saved with an empty history. It then makes
 * a change through a grid edit, a command, a key, a dialog, a read from the emulated radio, a CSV
 * import or a paste. It checks that the change is one history step whose undo gives back the image
 * byte for byte, and the saved state where it checks that. Dialogs that a command opens modally
 * are driven by lambdas queued on a zero timer just before the command. Every window shares the
 * member prompt_, which is renewed before each test.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "files/channel_interchange.h"
#include "model/radio_model.h"
#include "ui/main/import_dialog.h"
#include "ui/main/set_selected_dialog.h"
#include "ui/grid_test_helpers.h"
#include "ui/main/port_menu.h"
#include "ui/mapview/frm_memory_map.h"

namespace {

// Once the next dialog is open: `entry` chosen in its list `key`, then Close.
void ChooseAndClose(const char* key, const QString& entry) {
    // key and entry are captured by value because the lambda runs after this function has
    // returned. key is only a pointer, so it must point at text that outlives the call, as the
    // literals passed here do.
    QTimer::singleShot(0, [key, entry] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(key));
        QVERIFY2(list != nullptr, key);
        QVERIFY2(list->findText(entry) >= 0, qPrintable(entry));
        list->setCurrentIndex(list->findText(entry));
        // cmdClose is found by name in whatever modal dialog is active, so this serves both the
        // Optional Features and the VFO dialog.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

private:
    // Each call opens a new window wired to prompt_, so the answers queued there reach every
    // question it asks.
    std::unique_ptr<FrmMain> Window() { return ShownWindow(prompt_); }

    // Three channels, then the image counts as saved with an empty history.
    void MakeSavedChannels(FrmMain& window) {
        // Channels 1 to 3 get frequencies and channel 1 the name ONE.
        TypeCell(window, 1, GridColumn::kRxFrequency, QStringLiteral("145.5"));
        TypeCell(window, 1, GridColumn::kName, QStringLiteral("ONE"));
        TypeCell(window, 2, GridColumn::kRxFrequency, QStringLiteral("435.0125"));
        TypeCell(window, 3, GridColumn::kRxFrequency, QStringLiteral("146.52"));
        // TakeSnapshot makes this image the saved one. Clearing the history leaves Undo disabled,
        // so each test's first change is step one.
        rqm47::TakeSnapshot(window.Model());
        window.History()->clear();
    }

    // Renewed by init() before each test, so queued answers and recorded questions never carry
    // over.
    ScriptedPrompt prompt_;
    // Lives as long as the test object, since QSettings keeps writing under its path.
    QTemporaryDir settingsDir_;

private slots:
    void initTestCase() {
        // Points user-scope native settings at the temporary directory, so what the windows save
        // stays out of the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    void init() { prompt_ = ScriptedPrompt{}; }

    // Each kind of change is one step: undo gives back the image byte for byte and the saved
    // state, redo the changed image, and the menu names the change.
    void everyKindOfChangeIsOneStep() {
        // One entry per kind of change: a name for failure messages, the action on the window, and
        // the Undo menu text it must leave.
        struct Kind {
            const char* name;
            std::function<void(FrmMain&)> change;
            QString undoText;
        };
        const std::vector<Kind> kinds{
            {"cell edit", [](FrmMain& w) { TypeCell(w, 2, GridColumn::kName, QStringLiteral("TWO")); },
             QStringLiteral("&Undo Edit channel 2")},
            {"list choice",
             [](FrmMain& w) {
                 // TX power of row 0, channel 1, set straight through the model, as choosing from
                 // the list does, without opening an editor.
                 QAbstractItemModel* cells = w.Grid()->model();
                 QVERIFY(cells->setData(cells->index(0, Col(GridColumn::kTxPower)), QStringLiteral("Low")));
             },
             QStringLiteral("&Undo Edit channel 1")},
            {"insert", [](FrmMain& w) {
                 // SetCurrentCell takes the channel number, so insert, delete and move all act on
                 // channel 1.
                 w.Grid()->SetCurrentCell(1, Col(GridColumn::kRxFrequency));
                 w.RunCommand(CommandId::kChannelInsert);
             }, QStringLiteral("&Undo Insert channel")},
            {"delete", [](FrmMain& w) {
                 w.Grid()->SetCurrentCell(1, Col(GridColumn::kRxFrequency));
                 w.RunCommand(CommandId::kChannelDelete);
             }, QStringLiteral("&Undo Delete channel")},
            {"move down", [](FrmMain& w) {
                 w.Grid()->SetCurrentCell(1, Col(GridColumn::kRxFrequency));
                 w.RunCommand(CommandId::kChannelDown);
             }, QStringLiteral("&Undo Move channel")},
            {"clear", [](FrmMain& w) {
                 w.Grid()->SetCurrentCell(2, Col(GridColumn::kRxFrequency));
                 w.RunCommand(CommandId::kEditClear);
             }, QStringLiteral("&Undo Clear channel")},
            {"paste", [](FrmMain& w) {
                 // Channel 1 is copied and pasted onto channel 5, which is empty, so the paste
                 // changes the image.
                 w.Grid()->SetCurrentCell(1, Col(GridColumn::kRxFrequency));
                 w.RunCommand(CommandId::kEditCopy);
                 w.Grid()->SetCurrentCell(5, Col(GridColumn::kRxFrequency));
                 w.RunCommand(CommandId::kEditPaste);
             }, QStringLiteral("&Undo Paste channel")},
            {"settings dialog", [](FrmMain& w) {
                 // The driver is queued first because RunCommand returns only after the modal
                 // dialog closes. Both entries differ from the saved image: 16 channels instead of
                 // 128, and side A on UHF.
                 ChooseAndClose("cht", QStringLiteral("16"));
                 w.RunCommand(CommandId::kProgramOptionalFeatures);
             }, QStringLiteral("&Undo Optional Features")},
            {"VFO dialog", [](FrmMain& w) {
                 ChooseAndClose("vfo-a-band", QStringLiteral("UHF"));
                 w.RunCommand(CommandId::kProgramVfo);
             }, QStringLiteral("&Undo VFO")},
            {"memory map", [](FrmMain& w) {
                 // The timer is tied to the window and fires once the memory map is the active
                 // modal widget. It writes 5A into cell (0xF0, 0) of the map's grid and accepts.
                 QTimer::singleShot(0, &w, [] {
                     auto* map = qobject_cast<rqm47::ui::FrmMemoryMap*>(QApplication::activeModalWidget());
                     QVERIFY(map != nullptr);
                     QAbstractItemModel* cells = map->Grid()->model();
                     QVERIFY(cells->setData(cells->index(0xF0, 0), QStringLiteral("5A")));
                     map->accept();
                 });
                 // The memory map opens on a right click on the tlbActions toolbar with Ctrl,
                 // Shift and Alt held.
                 QTest::mouseClick(w.findChild<QToolBar*>(QStringLiteral("tlbActions")), Qt::RightButton,
                                   Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
             }, QStringLiteral("&Undo Memory Map")},
        };
        for (const Kind& kind : kinds) {
            // A new window per kind, so every change starts from the same three saved channels and
            // an empty history.
            auto window = Window();
            MakeSavedChannels(*window);
            const rqm47::RadioImage before = window->Model().radioImage;
            QAction* undo = window->Command(CommandId::kEditUndo);
            QAction* redo = window->Command(CommandId::kEditRedo);
            QVERIFY2(!undo->isEnabled(), kind.name);

            kind.change(*window);
            const rqm47::RadioImage after = window->Model().radioImage;
            // The change must alter the image, mark it modified and add exactly one step with the
            // listed name.
            QVERIFY2(after != before, kind.name);
            QVERIFY2(rqm47::IsImageModified(window->Model()), kind.name);
            QCOMPARE(window->History()->count(), 1);
            QCOMPARE(undo->text(), kind.undoText);

            undo->trigger();
            // Undo must give back the saved image and its unmodified state, leaving only Redo
            // enabled.
            QVERIFY2(window->Model().radioImage == before, kind.name);
            QVERIFY2(!rqm47::IsImageModified(window->Model()), kind.name);
            QVERIFY2(!undo->isEnabled() && redo->isEnabled(), kind.name);
            // The Redo text is the Undo text with its prefix swapped, e.g. "&Undo VFO" becomes
            // "&Redo VFO". The copy is needed because replace works in place and kind is const.
            QCOMPARE(redo->text(), QString(kind.undoText).replace(QStringLiteral("&Undo"), QStringLiteral("&Redo")));

            redo->trigger();
            QVERIFY2(window->Model().radioImage == after, kind.name);
            QVERIFY2(rqm47::IsImageModified(window->Model()), kind.name);
            // No is queued for any question that closing the modified window asks.
            prompt_.answers = {PromptAnswer::kNo};
            window->close();
        }
    }

    // The grid shows what the image holds after an undo, and the keys reach the commands.
    void keysUndoAndRedoAndTheGridFollows() {
        auto window = Window();
        MakeSavedChannels(*window);
        // Two name edits give two steps.
        TypeCell(*window, 1, GridColumn::kName, QStringLiteral("NEW"));
        TypeCell(*window, 2, GridColumn::kName, QStringLiteral("TWO"));
        QCOMPARE(window->History()->count(), 2);
        window->Grid()->setFocus();
        // Two Ctrl+Z presses undo both, leaving channel 1 named ONE and channel 2 with no name.
        QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kName), QStringLiteral("ONE"));
        QCOMPARE(CellText(window->Grid(), 2, GridColumn::kName), QString());
        // Ctrl+Y and Ctrl+Shift+Z each redo one step, in order: first NEW, then TWO.
        QTest::keyClick(window->Grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kName), QStringLiteral("NEW"));
        QTest::keyClick(window->Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CellText(window->Grid(), 2, GridColumn::kName), QStringLiteral("TWO"));

        // A new change after an undo drops the steps that were undone.
        window->RunCommand(CommandId::kEditUndo);
        TypeCell(*window, 3, GridColumn::kName, QStringLiteral("THREE"));
        QVERIFY(!window->Command(CommandId::kEditRedo)->isEnabled());

        // New clears the history.
        prompt_.answers = {PromptAnswer::kOk};
        window->RunCommand(CommandId::kFileNew);
        QCOMPARE(window->History()->count(), 0);
        QVERIFY(!window->Command(CommandId::kEditUndo)->isEnabled());
        QCOMPARE(window->Command(CommandId::kEditUndo)->text(), QStringLiteral("&Undo"));
    }

    // A completed read is one step, and no step can be taken while the radio's data is coming.
    void aReadFromTheRadioIsOneStep() {
        auto window = Window();
        QVERIFY(window->Ports()->UseEmulatedRadio());  // the radio holds the start-up image
        MakeSavedChannels(*window);
        const rqm47::RadioImage before = window->Model().radioImage;
        // The THREE edit is a step of its own, so beforeRead differs from before.
        TypeCell(*window, 3, GridColumn::kName, QStringLiteral("THREE"));
        const rqm47::RadioImage beforeRead = window->Model().radioImage;
        QSignalSpy finished(window.get(), &FrmMain::transferFinished);
        prompt_.answers = {PromptAnswer::kOk};
        // Ok is queued for the prompt the read raises. RunCommand returns while the transfer runs,
        // so Undo is already disabled; the test then waits up to 30 seconds for transferFinished.
        window->RunCommand(CommandId::kTransferRead);
        QVERIFY(!window->Command(CommandId::kEditUndo)->isEnabled());
        QVERIFY(finished.wait(30000));
        // Two steps: the THREE edit and the read. The radio's image replaced the one in the
        // window, so it differs from beforeRead.
        QCOMPARE(window->History()->count(), 2);
        QCOMPARE(window->Command(CommandId::kEditUndo)->text(), QStringLiteral("&Undo Read from Radio"));
        QVERIFY(window->Model().radioImage != beforeRead);
        QVERIFY(rqm47::IsImageModified(window->Model()));
        // A completed read counts as a change from the data it replaced.
        window->RunCommand(CommandId::kEditUndo);
        // Undoing the read brings back THREE and the exact image before the read, which then
        // counts as unmodified.
        QCOMPARE(CellText(window->Grid(), 3, GridColumn::kName), QStringLiteral("THREE"));
        QVERIFY(window->Model().radioImage == beforeRead);
        QVERIFY(!rqm47::IsImageModified(window->Model()));
        // The second undo removes the THREE edit, giving the image saved by MakeSavedChannels.
        window->RunCommand(CommandId::kEditUndo);
        QVERIFY(window->Model().radioImage == before);
        prompt_.answers = {PromptAnswer::kNo};
        window->close();
    }

    // Import shows every row's fate before anything changes; Cancel changes nothing, Apply is
    // one step. Export writes the channel list.
    void importAndExportChannelLists() {
        auto window = Window();
        MakeSavedChannels(*window);
        const rqm47::RadioImage before = window->Model().radioImage;
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("list.csv"));
        {
            QFile file(list);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // All three rows share this tail. ALPHA is at location 0 in FM, the quoted name "B,C"
            // at location 5 in NFM, and BAD at location 6 in AM.
            const QString tail = QStringLiteral(",0.000000,,88.5,88.5,023,NN,023,Tone->Tone,");
            file.write((QString::fromLatin1(rqm47::kInterchangeHeader.data(),
                                            static_cast<qsizetype>(rqm47::kInterchangeHeader.size())) +
                        QStringLiteral("\r\n0,ALPHA,146.520000,") + tail + QStringLiteral("FM,5.00,,High,,,,,\r\n") +
                        QStringLiteral("5,\"B,C\",145.600000,") + tail + QStringLiteral("NFM,5.00,S,Low,,,,,\r\n") +
                        QStringLiteral("6,BAD,145.600000,") + tail + QStringLiteral("AM,5.00,,High,,,,,\r\n"))
                           .toUtf8());
        }
        // Runs one import: the prompt hands back the list as the chosen file, and the queued
        // lambda drives the import dialog. If act leaves the dialog open, for instance when one of
        // its checks fails and returns early, reject closes it so RunCommand can return.
        const auto import = [&](const std::function<void(rqm47::ui::ImportDialog&)>& act) {
            prompt_.openFiles = {list};
            QTimer::singleShot(0, window.get(), [&act] {
                auto* dialog = qobject_cast<rqm47::ui::ImportDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                act(*dialog);
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            });
            window->RunCommand(CommandId::kFileImportCsv);
        };
        // One cell of the report table, which holds a row per CSV row.
        const auto cell = [](rqm47::ui::ImportDialog& d, int row, int column) {
            return d.Report()->item(row, column)->text();
        };
        import([&cell](rqm47::ui::ImportDialog& d) {
            // The report shows all three rows before anything changes. Location 0 is skipped,
            // location 5 stays 5, and the AM row gets its reason. Cancel leaves the image and the
            // history as they were.
            QCOMPARE(d.Report()->rowCount(), 3);
            QCOMPARE(cell(d, 0, 3), QStringLiteral("Skipped"));  // location 0
            QCOMPARE(cell(d, 1, 2), QStringLiteral("5"));
            QCOMPARE(cell(d, 2, 4), QStringLiteral("mode AM is not FM or NFM"));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        QVERIFY(window->Model().radioImage == before);
        QCOMPARE(window->History()->count(), 0);

        import([&cell](rqm47::ui::ImportDialog& d) {
            // Renumbering gives the accepted rows 1 and 2 in order, and the refused AM row no
            // number. Apply writes them as one step.
            d.Renumber()->setChecked(true);  // a list counted from 0
            QCOMPARE(cell(d, 0, 2), QStringLiteral("1"));
            QCOMPARE(cell(d, 1, 2), QStringLiteral("2"));
            QCOMPARE(cell(d, 2, 2), QString());
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdApply")), Qt::LeftButton);
        });
        QCOMPARE(CellText(window->Grid(), 1, GridColumn::kName), QStringLiteral("ALPHA"));
        // The quoted name keeps its comma.
        QCOMPARE(CellText(window->Grid(), 2, GridColumn::kName), QStringLiteral("B,C"));
        QCOMPARE(window->History()->count(), 1);
        QCOMPARE(window->Command(CommandId::kEditUndo)->text(), QStringLiteral("&Undo Import CSV"));
        // Undo gives back the image and its saved state.
        window->RunCommand(CommandId::kEditUndo);
        QVERIFY(window->Model().radioImage == before);
        QVERIFY(!rqm47::IsImageModified(window->Model()));

        // A file that is no channel list is refused with the reason.
        const QString other = dir.filePath(QStringLiteral("other.csv"));
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Two columns with no interchange header: the import must refuse it with a message
            // that starts "Cannot open " and names the reason.
            file.write("a,b\n1,2\n");
        }
        prompt_.openFiles = {other};
        window->RunCommand(CommandId::kFileImportCsv);
        QVERIFY2(prompt_.asked.back().text.startsWith(QStringLiteral("Cannot open ")) &&
                     prompt_.asked.back().text.contains(QStringLiteral("not a channel list")),
                 qPrintable(prompt_.asked.back().text));

        // The name given has no extension. The export writes out.csv and suggests Untitled.csv.
        prompt_.saveFiles = {dir.filePath(QStringLiteral("out"))};
        window->RunCommand(CommandId::kFileExportCsv);
        QFile exported(dir.filePath(QStringLiteral("out.csv")));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        // The first line must be the interchange header, and the second channel 1, ONE at
        // 145.500000.
        const QStringList lines = QString::fromUtf8(exported.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0).toStdString(), std::string(rqm47::kInterchangeHeader));
        QVERIFY(lines.value(1).startsWith(QStringLiteral("1,ONE,145.500000,")));
        QCOMPARE(prompt_.suggestedNames.back(), QStringLiteral("Untitled.csv"));
        prompt_.answers = {PromptAnswer::kNo};
        window->close();
    }

    // One field set for 40 selected channels is one step.
    void aBulkEditIsOneStep() {
        auto window = Window();
        // Forty channels in use become the saved state with no history.
        for (int channel = 1; channel <= 40; ++channel) {
            TypeCell(*window, channel, GridColumn::kRxFrequency, QStringLiteral("145.5"));
        }
        rqm47::TakeSnapshot(window->Model());
        window->History()->clear();
        const rqm47::RadioImage before = window->Model().radioImage;
        ChannelGrid* grid = window->Grid();
        // Rows 0 to 39 of column 1 are channels 1 to 40.
        grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 1), grid->model()->index(39, 1)),
                                       QItemSelectionModel::ClearAndSelect);
        QCOMPARE(grid->SelectedChannels().size(), std::size_t{40});
        // The driver picks TX Power, then Low, and presses cmdOK.
        QTimer::singleShot(0, window.get(), [] {
            auto* dialog = qobject_cast<rqm47::ui::SetSelectedDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->FieldList()->setCurrentIndex(dialog->FieldList()->findText(QStringLiteral("TX Power")));
            dialog->ValueList()->setCurrentIndex(dialog->ValueList()->findText(QStringLiteral("Low")));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        window->RunCommand(CommandId::kEditSetForSelected);
        for (int channel = 1; channel <= 40; ++channel) {
            QCOMPARE(CellText(grid, channel, GridColumn::kTxPower), QStringLiteral("Low"));
        }
        QCOMPARE(CellText(grid, 41, GridColumn::kTxPower), QString());  // not in use
        // Forty channels changed, one step, undone in one go.
        QCOMPARE(window->History()->count(), 1);
        QCOMPARE(window->Command(CommandId::kEditUndo)->text(),
                 QStringLiteral("&Undo Set for selected channels"));
        window->RunCommand(CommandId::kEditUndo);
        QVERIFY(window->Model().radioImage == before);
        QVERIFY(!rqm47::IsImageModified(window->Model()));
        prompt_.answers = {PromptAnswer::kNo};
        window->close();
    }

    // The selected channels are copied as a block and pasted from the current channel on, one
    // undo step; what would pass channel 128 is left out and said so.
    void aBlockOfChannelsIsCopiedAndPastedAsOneStep() {
        auto window = Window();
        // Channels 2 and 4 in use, with channel 3 empty between them.
        TypeCell(*window, 2, GridColumn::kRxFrequency, QStringLiteral("145.5"));
        TypeCell(*window, 4, GridColumn::kRxFrequency, QStringLiteral("438.5"));
        TypeCell(*window, 4, GridColumn::kName, QStringLiteral("FOUR"));
        ChannelGrid* grid = window->Grid();
        grid->SetCurrentCell(2, 1);
        // Rows 1 to 3 are channels 2 to 4 as whole rows. The copy counts only the two in use, and
        // clearing the history afterwards makes the paste the only step.
        grid->selectionModel()->select(QItemSelection(grid->model()->index(1, 1), grid->model()->index(3, 1)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        window->RunCommand(CommandId::kEditCopy);
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("2 channels copied."));
        window->History()->clear();
        const rqm47::RadioImage before = window->Model().radioImage;

        // Pasted from channel 10 on, the two copied channels land on 10 and 11 with no gap, and 12
        // stays empty.
        grid->SetCurrentCell(10, 1);
        window->RunCommand(CommandId::kEditPaste);
        QCOMPARE(CellText(grid, 10, GridColumn::kRxFrequency), QStringLiteral("145.50000"));
        QCOMPARE(CellText(grid, 11, GridColumn::kName), QStringLiteral("FOUR"));  // channel 3 was empty
        QCOMPARE(CellText(grid, 12, GridColumn::kRxFrequency), QString());
        QCOMPARE(window->History()->count(), 1);
        window->RunCommand(CommandId::kEditUndo);
        QVERIFY(window->Model().radioImage == before);

        // At channel 128 only the first copied channel fits. The second would be channel 129, so
        // it is left out and the status bar says so.
        grid->SetCurrentCell(128, 1);
        window->RunCommand(CommandId::kEditPaste);
        QCOMPARE(CellText(grid, 128, GridColumn::kRxFrequency), QStringLiteral("145.50000"));
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("1 of the 2 copied channels would pass channel 128 and were not pasted."));
        prompt_.answers = {PromptAnswer::kNo};
        window->close();
    }
};

// QTEST_MAIN supplies main: it runs initTestCase once, then init before each private slot.
QTEST_MAIN(UndoTest)
#include "undo_test.moc"
