#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "model/signalling_code.h"
#include "model/tone.h"
#include "ui/grid_test_helpers.h"
#include "ui/main/channel_table_model.h"
#include "ui/main/pic_gui.h"

using rqm47::ui::PicGui;

class AlternateGuiTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FrmMain> Window() { return ShownWindow(prompt_); }

    // Opens the panel on `channel` through the View menu.
    static PicGui* Open(FrmMain& window, int channel) {
        window.Grid()->SetCurrentCell(channel, Col(GridColumn::kRxFrequency));
        window.Command(CommandId::kViewAlternateGui)->trigger();
        return window.AlternateGui();
    }

    // Types `text` into a field and presses Enter, which stores it and moves on.
    static void Enter(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    ScriptedPrompt prompt_;
    QTemporaryDir settingsDir_;

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    void openingRestsTheGridsCommandsAndClosingRestoresThem() {
        auto window = Window();
        QAction* item = window->Command(CommandId::kViewAlternateGui);
        QVERIFY(item->isVisible());
        QVERIFY(!window->AlternateGui()->isVisible());
        auto* editMenu = window->findChild<QMenu*>(QStringLiteral("mnuEdit"));
        QVERIFY(editMenu != nullptr);

        PicGui* panel = Open(*window, 4);
        QVERIFY(item->isChecked());
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->Channel(), 4);
        QVERIFY(!editMenu->menuAction()->isEnabled());
        QVERIFY(!window->Command(CommandId::kEditCopy)->isEnabled());
        QVERIFY(!window->Command(CommandId::kChannelDelete)->isEnabled());

        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("CmdCloseGUI")), Qt::LeftButton);
        QVERIFY(!item->isChecked());
        QVERIFY(!panel->isVisible());
        QVERIFY(editMenu->menuAction()->isEnabled());
        QVERIFY(window->Command(CommandId::kEditCopy)->isEnabled());
        QVERIFY(window->Command(CommandId::kChannelDelete)->isEnabled());
        QVERIFY(!window->Command(CommandId::kEditPaste)->isEnabled());  // nothing copied yet
    }

    void fieldsWriteThroughTheGridsRules() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        rqm47::RadioModel& model = window->Model();
        PicGui* panel = Open(*window, 3);

        // A receive frequency makes a new channel with the grid's defaults.
        Enter(panel->RxFrequency(), QStringLiteral("145.5"));
        QCOMPARE(CellText(grid, 3, GridColumn::kRxFrequency), QStringLiteral("145.50000"));
        QCOMPARE(panel->RxFrequency()->text(), QStringLiteral("145.50000"));
        QCOMPARE(panel->TxFrequency()->text(), QStringLiteral("145.50000"));
        QCOMPARE(panel->SignallingCode()->text(), QStringLiteral("000"));
        QVERIFY(panel->Encode()->isEnabled());
        QVERIFY(window->Command(CommandId::kEditUndo)->isEnabled());  // one step to take back

        // A decode tone chosen in the list: the receive tone and grid column 3.
        const int tone = panel->Decode()->findText(QStringLiteral("88.5"));
        QVERIFY(tone > 0);
        panel->Decode()->setCurrentIndex(tone);
        emit panel->Decode()->activated(tone);
        QCOMPARE(CellText(grid, 3, GridColumn::kDecode), QStringLiteral("88.5"));
        QCOMPARE(QString::fromStdString(rqm47::DecodeTone(model.radioImage, 3, 8, 0, model.decimalSeparator)), QStringLiteral("88.5"));

        // A list choice goes to its column too.
        QComboBox* power = panel->List(GridColumn::kTxPower);
        const int low = power->findText(QStringLiteral("Low"));
        power->setCurrentIndex(low);
        emit power->activated(low);
        QCOMPARE(CellText(grid, 3, GridColumn::kTxPower), QStringLiteral("Low"));

        // A code of one digit is stored as "000", length 3.
        Enter(panel->SignallingCode(), QStringLiteral("7"));
        QCOMPARE(panel->SignallingCode()->text(), QStringLiteral("000"));
        QCOMPARE(model.radioImage.At(256 + 3, rqm47::kSignallingCodeLengthByte), 3);

        // The option-signal type lands in the high nibble of byte 13.
        QCOMPARE(panel->SignalType()->count(), 2);  // None, MSK for the standard model
        panel->SignalType()->setCurrentIndex(1);
        emit panel->SignalType()->activated(1);
        QCOMPARE(model.radioImage.At(3, 13) & 0xF0, 0x10);

        // Removing the transmit frequency disables the encode list.
        Enter(panel->TxFrequency(), QString());
        QCOMPARE(CellText(grid, 3, GridColumn::kTxFrequency), QString());
        QVERIFY(!panel->Encode()->isEnabled());

        // Clear runs the channel's Clear command.
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("CmdClearGUI")), Qt::LeftButton);
        QCOMPARE(CellText(grid, 3, GridColumn::kRxFrequency), QString());
        QCOMPARE(panel->RxFrequency()->text(), QString());
        QCOMPARE(model.radioImage.At(3, 0), 0xFF);
    }

    void theChannelBoxAndTheGridFollowEachOther() {
        auto window = Window();
        ChannelGrid* grid = window->Grid();
        TypeCell(*window, 2, GridColumn::kRxFrequency, QStringLiteral("440.1"));
        PicGui* panel = Open(*window, 128);
        QSpinBox* box = panel->ChannelBox();

        QTest::keyClick(box, Qt::Key_Up);  // after 128 comes 1
        QCOMPARE(panel->Channel(), 1);
        QCOMPARE(grid->CurrentRow(), 1);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(panel->Channel(), 128);
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(grid->CurrentRow(), 2);
        QCOMPARE(panel->RxFrequency()->text(), QStringLiteral("440.10000"));

        // A change of the grid's current row, or of the channel behind the panel, refills it.
        grid->SetCurrentCell(5, Col(GridColumn::kRxFrequency));
        QCOMPARE(panel->Channel(), 5);
        QCOMPARE(panel->RxFrequency()->text(), QString());
        grid->SetCurrentCell(2, Col(GridColumn::kRxFrequency));
        QCOMPARE(panel->RxFrequency()->text(), QStringLiteral("440.10000"));
        grid->Channels()->setData(grid->Channels()->index(1, Col(GridColumn::kRxFrequency)),
                                  QStringLiteral("441.2"));
        QCOMPARE(panel->RxFrequency()->text(), QStringLiteral("441.20000"));
        window->RefreshAllChannels();  // a full decode keeps the panel's channel
        QCOMPARE(panel->Channel(), 2);
        QCOMPARE(grid->CurrentRow(), 2);

        // Esc puts back the text the field had when it got the focus.
        QLineEdit* name = panel->ChannelName();
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("AB"));
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(name->text(), QString());

        // The panel follows the language.
        window->SetLanguage(1);
        QCOMPARE(panel->findChild<QPushButton*>(QStringLiteral("CmdClearGUI"))->text(), QStringLiteral("清除"));
        QCOMPARE(panel->SignalType()->itemText(0), QStringLiteral("无"));
        prompt_.answers = {PromptAnswer::kNo};
    }
};

QTEST_MAIN(AlternateGuiTest)
#include "alternate_gui_test.moc"
