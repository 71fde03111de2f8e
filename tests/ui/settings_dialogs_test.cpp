// The settings dialogs offscreen: open over an image, change controls as a user does, and check
// the bytes that Close or OK writes, that Cancel and the close box write nothing, and that
// Default then Close gives the factory bytes; in both languages.
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "model/frequency.h"
#include "model/tone.h"
#include "ui/grid_test_helpers.h"
#include "ui/settings/dialog_keys.h"
#include "ui/settings/field_grid.h"
#include "ui/settings/field_grid_model.h"
#include "ui/settings/frm_dtmf.h"
#include "ui/settings/frm_emb_msg.h"
#include "ui/settings/frm_radio.h"
#include "ui/settings/frm_set.h"
#include "ui/settings/frm_vfo.h"
#include "ui/widgets/cell_edit_delegate.h"

using rqm47::RadioModel;
using rqm47::ui::FieldGrid;
using rqm47::ui::FrmDTMF;
using rqm47::ui::FrmEmbMsg;
using rqm47::ui::FrmRadio;
using rqm47::ui::FrmSet;
using rqm47::ui::FrmVFO;

namespace {

// Looks a control up by object name anywhere under the dialog. A missing or renamed control stops
// the whole run with qFatal, so no test goes on with a null pointer. T defaults to QWidget for
// checks that need nothing beyond focus or the enabled state.
template <typename T = QWidget>
T* Named(QWidget* dialog, const char* name) {
    T* widget = dialog->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

// The text the list shows now, e.g. "5" for squelch-level on the started image.
QString ComboText(QWidget* dialog, const char* key) {
    return Named<QComboBox>(dialog, key)->currentText();
}

// Picks an entry by its shown text, as a user would, so the dialog's own index-change handling
// runs. An entry the list does not hold fails the check with that entry as the message, instead of
// selecting index -1.
void Choose(QWidget* dialog, const char* key, const QString& entry) {
    auto* list = Named<QComboBox>(dialog, key);
    const int i = list->findText(entry);
    QVERIFY2(i >= 0, qPrintable(entry));
    list->setCurrentIndex(i);
}

// A real left click through QTest, so the button's clicked signal fires just as it does for a
// user.
void Click(QWidget* dialog, const char* button) {
    QTest::mouseClick(Named<QPushButton>(dialog, button), Qt::LeftButton);
}

// A typed edit of a grid's value cell: click, type, Enter.
void TypeIntoCell(FieldGrid* grid, int field, const QString& text) {
    // The field number is turned into the grid's model index. The cell is made current and clicked
    // at its centre, and that click must leave a line edit open.
    const QModelIndex cell = grid->Fields()->CellOf(field);
    grid->setCurrentIndex(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    auto* editor = qobject_cast<QLineEdit*>(grid->Editor()->OpenEditor());
    QVERIFY(editor != nullptr);
    // Select all, then Backspace, clears what the cell held, so an empty text just empties the
    // cell. Return then commits the edit and moves the current cell on.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Shown and active, so that the focus moves as it does for a user.
void Show(QWidget* dialog) {
    dialog->show();
    dialog->activateWindow();
    // The tests that assert hasFocus or Enter moving on call this first. Dialogs left unshown are
    // checked only for values, not for where the focus goes.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// The cell's display text for a field number, so an empty memory or preset gives an empty string.
QString Cell(FieldGrid* grid, int field) {
    return grid->Fields()->CellOf(field).data().toString();
}

// One 16-byte record of the model's image as spaced two-digit hex, 47 characters. The tests slice
// it at three characters a byte, e.g. left(14) for the first five bytes and mid(36) from byte 12
// on.
QString Hex(const RadioModel& model, int record) {
    return QString::fromStdString(rqm47::test::RecordHex(model, record));
}

}  // namespace

// Each private slot is one test, and each starts from a fresh StartedModel or a fresh main window,
// so no test relies on what another one wrote.
class SettingsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void optionalFeatures() {
        RadioModel model = rqm47::test::StartedModel();
        // Taken before any dialog opens: Default then Close at the end must give back exactly this
        // image.
        const RadioModel factory = model;
        {
            // The braces end each dialog before its records are read, so the checks see only what
            // its buttons wrote.
            FrmSet dialog(model, nullptr);
            Show(&dialog);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Optional Features"));
            // The started image's values: squelch 5 and 128 channels.
            QCOMPARE(ComboText(&dialog, "squelch-level"), QStringLiteral("5"));
            QCOMPARE(ComboText(&dialog, "cht"), QStringLiteral("128"));
            // The reset option is shown ticked but cannot be changed.
            QVERIFY(Named<QCheckBox>(&dialog, "reset")->isChecked());
            QVERIFY(!Named(&dialog, "reset")->isEnabled());
            // findChild instead of Named, because the control must be absent and Named would abort
            // the run.
            QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("tx-under-dual-watch")) == nullptr);
            auto* message = Named<QLineEdit>(&dialog, "power-on-message");
            QVERIFY(!message->isEnabled());  // "Full"
            // Choosing "Msg" for the power-on display is what enables the message box.
            Choose(&dialog, "power-on-display", QStringLiteral("Msg"));
            QVERIFY(message->isEnabled());

            // Enter in a list moves on as Tab.
            auto* squelch = Named<QComboBox>(&dialog, "squelch-level");
            squelch->setFocus();
            QTest::keyClick(squelch, Qt::Key_Return);
            QVERIFY(!squelch->hasFocus());

            // The message box: Esc restores, codes beyond "z" and pasted junk are refused.
            message->setFocus();
            // A typed letter, then Esc, puts back the stored WELCOME. The dialog stays visible, so
            // the box takes the Esc instead of the dialog rejecting.
            QTest::keyClicks(message, QStringLiteral("X"));
            QTest::keyClick(message, Qt::Key_Escape);
            QCOMPARE(message->text(), QStringLiteral("WELCOME"));
            QVERIFY(dialog.isVisible());
            message->selectAll();
            // Of "H{|}~" only "H" stays.
            QTest::keyClicks(message, QStringLiteral("H{|}~"));
            QGuiApplication::clipboard()->setText(QStringLiteral("I\u00e9\t!!!!!!!!"));
            QTest::keySequence(message, QKeySequence::Paste);  // refused characters, then cut to 7
            QCOMPARE(message->text(), QStringLiteral("HI!!!!!"));

            // Squelch 7 and key lock on are also stored by Close, together with the power-on
            // display and the message set above.
            Choose(&dialog, "squelch-level", QStringLiteral("7"));
            Named<QCheckBox>(&dialog, "key-lock")->setChecked(true);
            Click(&dialog, "cmdClose");
            // Close accepts the dialog.
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        // The whole record 0x82, then the first seven bytes of 0x84: left(20) is seven two-digit
        // bytes and their six spaces.
        QCOMPARE(Hex(model, 0x82), QStringLiteral("19 1E 7B 5E 07 03 05 00 00 00 3D 05 B8 7F FF FF"));
        QCOMPARE(Hex(model, 0x84).left(20), QStringLiteral("48 49 21 21 21 21 21"));

        // The close box writes nothing; Default then Close gives the factory settings back.
        {
            // Not shown: the lamp is changed and the dialog is rejected, which is what the close
            // box does.
            FrmSet dialog(model, nullptr);
            Choose(&dialog, "lamp", QStringLiteral("OFF"));
            dialog.reject();
        }
        // The first five bytes are still those the first Close wrote.
        QCOMPARE(Hex(model, 0x82).left(14), QStringLiteral("19 1E 7B 5E 07"));
        {
            FrmSet dialog(model, nullptr);
            // Default resets the controls first, WELCOME included. Close then writes them, and
            // this is checked against the copy taken before the first dialog.
            Click(&dialog, "cmdDefault");
            QCOMPARE(Named<QLineEdit>(&dialog, "power-on-message")->text(), QStringLiteral("WELCOME"));
            Click(&dialog, "cmdClose");
        }
        QCOMPARE(model.radioImage, factory.radioImage);

        // languageIndex 1 switches the dialog to its Chinese texts, and only those texts are
        // checked.
        model.languageIndex = 1;
        FrmSet chinese(model, nullptr);
        QCOMPARE(chinese.windowTitle(), QStringLiteral("可选功能"));
        QCOMPARE(ComboText(&chinese, "vox"), QStringLiteral("关"));
        QCOMPARE(Named<QCheckBox>(&chinese, "key-lock")->text(), QStringLiteral("键盘锁"));
        QCOMPARE(Named<QPushButton>(&chinese, "cmdDefault")->text(), QStringLiteral("默认(&D)"));
        // This language still lays the controls out in group boxes.
        QVERIFY(!chinese.findChildren<QGroupBox*>().isEmpty());
    }

    // From the menu: the dialog, then the grid shows the channel count it set.
    void optionalFeaturesFromTheMenuSetsTheVisibleRows() {
        // ScriptedPrompt records each question in asked, so the last check proves the dialog
        // raised none.
        ScriptedPrompt prompt;
        FrmMain window(prompt, {});
        window.Start();
        // For this radio the menu shows Program Radio but hides the embedded message and optional
        // sign commands.
        QVERIFY(window.Command(CommandId::kProgramRadio)->isVisible());
        QVERIFY(!window.Command(CommandId::kProgramEmbeddedMessage)->isVisible());
        QVERIFY(!window.Command(CommandId::kProgramOptionalSign)->isVisible());
        // Queued before RunCommand, which opens the dialog modally and only returns after it
        // closes. The zero timer fires inside the dialog's event loop, where activeModalWidget is
        // the FrmSet.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<FrmSet*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            Choose(dialog, "cht", QStringLiteral("16"));
            Click(dialog, "cmdClose");
        });
        window.RunCommand(CommandId::kProgramOptionalFeatures);
        // With 16 channels in use, rows 0 to 15 (channels 1 to 16) stay visible and row 16,
        // channel 17, is hidden.
        QVERIFY(!window.Grid()->isRowHidden(15));
        QVERIFY(window.Grid()->isRowHidden(16));
        QVERIFY(prompt.asked.empty());
    }

    // VFO Setup: keys filtered and values corrected without a word, an edit still being typed
    // carried through a band change and through Close, and each side on the record of its band.
    void vfo() {
        RadioModel model = rqm47::test::StartedModel();
        {
            FrmVFO dialog(model, nullptr);
            Show(&dialog);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("VFO Setup"));
            // Side A starts on VHF and side B on UHF. Each side shows its band's range and its own
            // duplex, offset and step lists, and the offset list holds 2000 entries.
            QCOMPARE(Named<QLineEdit>(&dialog, "vfo-a-range")->text(), QStringLiteral("136 - 174.9950"));
            QCOMPARE(Named<QLineEdit>(&dialog, "vfo-b-range")->text(), QStringLiteral("400 - 479.9950"));
            QCOMPARE(Named<QComboBox>(&dialog, "vfo-a-duplex")->itemText(1), QStringLiteral("+"));
            QCOMPARE(Named<QComboBox>(&dialog, "vfo-b-duplex")->itemText(1), QStringLiteral("-"));
            QCOMPARE(Named<QComboBox>(&dialog, "vfo-a-offset")->count(), 2000);
            QCOMPARE(ComboText(&dialog, "vfo-b-offset"), QStringLiteral("1.60"));
            QCOMPARE(Named<QComboBox>(&dialog, "vfo-a-step")->itemText(5), QStringLiteral("25.00 KHz"));

            auto* frequency = Named<QLineEdit>(&dialog, "vfo-a-frequency");
            frequency->setFocus();
            frequency->selectAll();
            // Of "2x0-0" only the digits are kept, giving 200.
            QTest::keyClicks(frequency, QStringLiteral("2x0-0"));
            QCOMPARE(frequency->text(), QStringLiteral("200"));
            QTest::keyClick(frequency, Qt::Key_Return);  // moves on, leaving the box
            // 200 is above the 174.995 top of the VHF range, so leaving the box sets it to
            // 174.99500.
            QCOMPARE(frequency->text(), QStringLiteral("174.99500"));
            frequency->setFocus();
            frequency->selectAll();
            // Esc while typing puts back the last accepted value, not the partly typed 150.
            QTest::keyClicks(frequency, QStringLiteral("150"));
            QTest::keyClick(frequency, Qt::Key_Escape);
            QCOMPARE(frequency->text(), QStringLiteral("174.99500"));

            auto* rxTone = Named<QComboBox>(&dialog, "vfo-a-rx-tone");
            rxTone->setFocus();
            // The receive tone box is editable and filters its text as it is typed. Return
            // completes "60" to the list entry "60.0" and moves on to the transmit tone.
            rxTone->lineEdit()->selectAll();
            QTest::keyClicks(rxTone, QStringLiteral("D60"));  // "D" is never typed; no tone begins "60"
            QCOMPARE(rxTone->currentText(), QStringLiteral("60"));
            QTest::keyClick(rxTone, Qt::Key_Return);
            QCOMPARE(rxTone->currentText(), QStringLiteral("60.0"));
            QVERIFY(Named(&dialog, "vfo-a-tx-tone")->hasFocus());
            // These changes on the VHF side reach record 0xC4 only through the band change below.
            Choose(&dialog, "vfo-a-duplex", QStringLiteral("+"));
            Choose(&dialog, "vfo-a-offset", QStringLiteral("1.00"));

            // A frequency still being typed goes into the VHF record with the band change.
            frequency->setFocus();
            frequency->selectAll();
            QTest::keyClicks(frequency, QStringLiteral("145"));
            Choose(&dialog, "vfo-a-band", QStringLiteral("UHF"));
            QCOMPARE(Hex(model, 0xC4), QStringLiteral("14 50 00 00 14 60 00 00 00 06 FF FF 84 00 FF FF"));
            QCOMPARE(model.radioImage.At(rqm47::kOptionsRecord, 0) & 0x04, 0);  // the bit waits for Close
            // Side A now shows the UHF side: 400.00000, the low end of its range, and no tone.
            QCOMPARE(frequency->text(), QStringLiteral("400.00000"));
            QCOMPARE(Named<QLineEdit>(&dialog, "vfo-a-range")->text(), QStringLiteral("400 - 479.9950"));
            QCOMPARE(rxTone->currentText(), QStringLiteral("None"));
            QCOMPARE(ComboText(&dialog, "vfo-a-offset"), QStringLiteral("1.00"));  // the side's, not the band's
            frequency->setFocus();
            frequency->selectAll();
            // This frequency is never confirmed with Enter, yet Close must still store it and set
            // the band bit.
            QTest::keyClicks(frequency, QStringLiteral("435.125"));
            Click(&dialog, "cmdClose");
        }
        QCOMPARE(model.radioImage.At(rqm47::kOptionsRecord, 0) & 0x04, 0x04);
        // The first eight bytes of 0xC5, then the last four bytes of 0x83: mid(36) starts at byte
        // 12.
        QCOMPARE(Hex(model, 0xC5).left(23), QStringLiteral("43 51 25 00 43 51 25 00"));
        QCOMPARE(Hex(model, 0x83).mid(36), QStringLiteral("00 10 00 00"));
        {
            FrmVFO dialog(model, nullptr);
            // Reopened, side A is back on UHF with 435.125. Switching to VHF brings back the
            // earlier 145, + and 60.0, so each band keeps its own values.
            QCOMPARE(ComboText(&dialog, "vfo-a-band"), QStringLiteral("UHF"));
            QCOMPARE(Named<QLineEdit>(&dialog, "vfo-a-frequency")->text(), QStringLiteral("435.12500"));
            Choose(&dialog, "vfo-a-band", QStringLiteral("VHF"));
            QCOMPARE(Named<QLineEdit>(&dialog, "vfo-a-frequency")->text(), QStringLiteral("145.00000"));
            QCOMPARE(ComboText(&dialog, "vfo-a-duplex"), QStringLiteral("+"));
            QCOMPARE(ComboText(&dialog, "vfo-a-rx-tone"), QStringLiteral("60.0"));
            dialog.reject();  // the band bit stays as it was
        }
        QCOMPARE(model.radioImage.At(rqm47::kOptionsRecord, 0) & 0x04, 0x04);
        {
            FrmVFO dialog(model, nullptr);
            // Default puts both sides back on their default bands and values in the controls.
            // Close then clears the band bit and rewrites 0xC4.
            Click(&dialog, "cmdDefault");
            QCOMPARE(ComboText(&dialog, "vfo-a-band"), QStringLiteral("VHF"));
            QCOMPARE(ComboText(&dialog, "vfo-b-band"), QStringLiteral("UHF"));
            QCOMPARE(Named<QLineEdit>(&dialog, "vfo-a-frequency")->text(), QStringLiteral("145.00000"));
            QCOMPARE(ComboText(&dialog, "vfo-a-duplex"), QStringLiteral("OFF"));
            QCOMPARE(ComboText(&dialog, "vfo-a-offset"), QStringLiteral("0.60"));
            Click(&dialog, "cmdClose");
        }
        QCOMPARE(model.radioImage.At(rqm47::kOptionsRecord, 0) & 0x04, 0);
        QCOMPARE(Hex(model, 0xC4), QStringLiteral("14 50 00 00 14 50 00 00 FF FF FF FF 04 00 FF FF"));

        model.languageIndex = 1;
        FrmVFO chinese(model, nullptr);
        QCOMPARE(chinese.windowTitle(), QStringLiteral("VFO设置"));
        QCOMPARE(ComboText(&chinese, "vfo-a-power"), QStringLiteral("高"));
        QCOMPARE(ComboText(&chinese, "vfo-b-duplex"), QStringLiteral("关"));
        // Compared with the first entry of ToneList for this model, so the check follows whatever
        // text that list gives in the chosen language.
        QCOMPARE(ComboText(&chinese, "vfo-a-rx-tone"),
                 QString::fromStdString(rqm47::ToneList(model).front()));
        QCOMPARE(Named<QPushButton>(&chinese, "cmdDefault")->text(), QStringLiteral("默认(&D)"));
        QStringList frames;
        for (const QGroupBox* frame : chinese.findChildren<QGroupBox*>()) {
            frames << frame->title();
        }
        // The group titles stay VFO-A and VFO-B in Chinese. These two, in this order, are all the
        // group boxes the dialog holds.
        QCOMPARE(frames, (QStringList{"VFO-A", "VFO-B"}));
    }

    void vfoFromTheMenu() {
        ScriptedPrompt prompt;
        FrmMain window(prompt, {});
        window.Start();
        // The menu entry's text with its & mnemonic.
        QCOMPARE(window.Command(CommandId::kProgramVfo)->text(), QStringLiteral("&VFO"));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<FrmVFO*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            // Moving side B to VHF and closing must go through without any question.
            Choose(dialog, "vfo-b-band", QStringLiteral("VHF"));
            Click(dialog, "cmdClose");
        });
        window.RunCommand(CommandId::kProgramVfo);
        QVERIFY(prompt.asked.empty());
    }

    void dtmf() {
        RadioModel model = rqm47::test::StartedModel();
        const RadioModel factory = model;
        {
            FrmDTMF dialog(model, nullptr);
            Show(&dialog);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("DTMF"));
            // The interval list holds 196 entries. Field 0, memory 1, starts as 20202, and grid
            // column 1 is headed Code.
            QCOMPARE(ComboText(&dialog, "dtmf-duration"), QStringLiteral("80"));
            QCOMPARE(Named<QComboBox>(&dialog, "dtmf-interval")->count(), 196);
            QCOMPARE(ComboText(&dialog, "side-tone"), QStringLiteral("KeyDown + SendANI"));
            FieldGrid* grid = dialog.Grid();
            QCOMPARE(Cell(grid, 0), QStringLiteral("20202"));
            QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Code"));

            // The ANI code: fewer than three digits cannot be entered; pasted letters are refused.
            auto* ani = Named<rqm47::ui::FieldLineEdit>(&dialog, "ani-code");
            QCOMPARE(ani->text(), QStringLiteral("80808"));
            ani->setFocus();
            ani->selectAll();
            // Only two digits are typed before the focus leaves for the grid. Under three digits
            // the entry is dropped and 80808 stays.
            QTest::keyClicks(ani, QStringLiteral("12"));
            grid->setFocus();
            QCOMPARE(ani->text(), QStringLiteral("80808"));
            ani->setFocus();
            ani->selectAll();
            // InsertKept keeps only the digits of the mixed text: a, b and # are dropped, giving
            // 1234.
            ani->InsertKept(QStringLiteral("1a2b3#4"));
            QCOMPARE(ani->text(), QStringLiteral("1234"));

            // A DTMF key typed on the grid opens the editor holding it as a capital.
            grid->setFocus();
            // Field 2 is memory 3. Pressing B on the grid opens the editor with "B", the x of
            // "1x*" is refused, and Return stores B1* and moves to field 3.
            grid->setCurrentIndex(grid->Fields()->CellOf(2));
            QTest::keyClick(grid, Qt::Key_B);
            auto* editor = qobject_cast<QLineEdit*>(grid->Editor()->OpenEditor());
            QVERIFY(editor != nullptr);
            QCOMPARE(editor->text(), QStringLiteral("B"));
            QTest::keyClicks(editor, QStringLiteral("1x*"));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(Cell(grid, 2), QStringLiteral("B1*"));
            QCOMPARE(grid->currentIndex(), grid->Fields()->CellOf(3));
            TypeIntoCell(grid, 14, QString());  // memory 15 emptied
            QVERIFY(!grid->hasFocus());         // Enter on the last row moves on

            // Close stores this box too, along with the grid and the ANI code.
            Named<QCheckBox>(&dialog, "ani-on-press")->setChecked(true);
            Click(&dialog, "cmdClose");
        }
        // All of 0xE0, bytes 8 to 15 of 0xE1 (mid(24) starts at byte 8), all of 0xE7, and byte 12
        // of the options record.
        QCOMPARE(Hex(model, 0xE0), QStringLiteral("01 02 03 04 FF FF FF FF 02 00 02 00 02 FF FF FF"));
        QCOMPARE(Hex(model, 0xE1).mid(24), QStringLiteral("0B 01 0E FF FF FF FF FF"));  // memory 3
        QCOMPARE(Hex(model, 0xE7), QStringLiteral("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"));
        QCOMPARE(model.radioImage.At(rqm47::kOptionsRecord, 12), std::uint8_t{0xF8});

        {
            FrmDTMF dialog(model, nullptr);
            Click(&dialog, "cmdDefault");
            dialog.reject();  // Default without Close writes nothing
        }
        // Byte 12 still holds what the first Close wrote.
        QCOMPARE(model.radioImage.At(rqm47::kOptionsRecord, 12), std::uint8_t{0xF8});
        {
            FrmDTMF dialog(model, nullptr);
            // Default then Close undoes everything the first dialog stored, so the image equals
            // the copy taken at the start.
            Click(&dialog, "cmdDefault");
            Click(&dialog, "cmdClose");
        }
        QCOMPARE(model.radioImage, factory.radioImage);

        model.languageIndex = 1;
        FrmDTMF chinese(model, nullptr);
        // The Chinese side-tone entry, the header of grid column 0, and the Close button text with
        // its mnemonic.
        QCOMPARE(ComboText(&chinese, "side-tone"), QStringLiteral("按键+发身份码"));
        QCOMPARE(chinese.Grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("码组"));
        QCOMPARE(Named<QPushButton>(&chinese, "cmdClose")->text(), QStringLiteral("退出(&C)"));
    }

    void fmPresets() {
        ScriptedPrompt prompt;
        RadioModel model = rqm47::test::StartedModel();
        const RadioModel factory = model;
        {
            // FrmRadio also takes the prompt, which it uses to report a frequency out of range.
            FrmRadio dialog(model, prompt, nullptr);
            Show(&dialog);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Radio"));
            QCOMPARE(dialog.SelectedPreset()->currentText(), QStringLiteral("CH1"));
            FieldGrid* grid = dialog.Grid();
            QCOMPARE(grid->model()->columnCount(), 6);
            QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Frequency(MHz)"));
            // Ten presets a pair of columns, with pairs (0,1), (2,3), (4,5). Preset 25 is row 4 of
            // the third pair, so column 4 there shows 25. Row 5, column 5 holds no preset, and no
            // edit begins there.
            QCOMPARE(grid->model()->index(4, 4).data().toString(), QStringLiteral("25"));
            grid->setCurrentIndex(grid->model()->index(5, 5));  // past preset 25
            QVERIFY(!grid->BeginCellEdit());

            // 88.123 is stored as 88.12500, and the current cell moves to field 1.
            TypeIntoCell(grid, 0, QStringLiteral("88.123"));
            QCOMPARE(Cell(grid, 0), QStringLiteral("88.12500"));
            QCOMPARE(grid->currentIndex(), grid->Fields()->CellOf(1));
            // 64.9 is below the range, so it becomes 65.00000 and one message with the title
            // RQ-M47 is shown. Field 9 ends the first pair, so the next cell is field 10.
            TypeIntoCell(grid, 9, QStringLiteral("64.9"));
            QCOMPARE(Cell(grid, 9), QStringLiteral("65.00000"));
            QCOMPARE(grid->currentIndex(), grid->Fields()->CellOf(10));  // the top of the next pair
            QCOMPARE(prompt.AskedTexts(), QStringList{QStringLiteral("Frequency is out of range.")});
            QCOMPARE(prompt.asked.front().title, QStringLiteral("RQ-M47"));
            TypeIntoCell(grid, 24, QStringLiteral("."));  // no number: the cell stays empty
            QCOMPARE(Cell(grid, 24), QString());

            // A digit typed on the grid starts an edit; Enter in the preset list goes to the grid.
            grid->setFocus();
            // Field 20 is preset 21. Typing 9 on the grid opens the editor with "9", then "8.5"
            // follows, so Return commits 98.5.
            grid->setCurrentIndex(grid->Fields()->CellOf(20));
            QTest::keyClick(grid, Qt::Key_9);
            QCOMPARE(qobject_cast<QLineEdit*>(grid->Editor()->OpenEditor())->text(), QStringLiteral("9"));
            QTest::keyClicks(grid->Editor()->OpenEditor(), QStringLiteral("8.5"));
            QTest::keyClick(grid->Editor()->OpenEditor(), Qt::Key_Return);
            dialog.SelectedPreset()->setFocus();
            // Preset 21 (index 20) is chosen in the list. Enter moves the focus to the grid, whose
            // current cell is then field 0.
            dialog.SelectedPreset()->setCurrentIndex(20);
            QTest::keyClick(dialog.SelectedPreset(), Qt::Key_Return);
            QCOMPARE(grid->currentIndex(), grid->Fields()->CellOf(0));
            QVERIFY(grid->hasFocus());
            // Command1 stores the presets. Afterwards byte 9 of the more-options record holds 20,
            // the list index chosen above.
            Click(&dialog, "Command1");
        }
        QCOMPARE(model.radioImage.At(rqm47::kMoreOptionsRecord, 9), std::uint8_t{20});
        // The first four bytes of 0x85, bytes 4 to 7 of 0x87 (mid(12, 11)), and all of 0x8A.
        QCOMPARE(Hex(model, 0x85).left(11), QStringLiteral("08 81 25 00"));
        QCOMPARE(Hex(model, 0x87).mid(12, 11), QStringLiteral("06 50 00 00"));
        QCOMPARE(Hex(model, 0x8A), QStringLiteral("09 85 00 00 FF FF FF FF FF FF FF FF FF FF FF FF"));

        {
            FrmRadio dialog(model, prompt, nullptr);
            // The reopened dialog reads preset 1 back. It is emptied, but Command2 leaves the
            // record as it was.
            QCOMPARE(Cell(dialog.Grid(), 0), QStringLiteral("88.12500"));
            TypeIntoCell(dialog.Grid(), 0, QString());
            Click(&dialog, "Command2");  // Cancel
        }
        QCOMPARE(Hex(model, 0x85).left(11), QStringLiteral("08 81 25 00"));
        {
            FrmRadio dialog(model, prompt, nullptr);
            // All 25 presets are emptied through the grid's model, not by typing, then stored with
            // Command1.
            for (int n = 0; n < 25; ++n) {
                dialog.Grid()->Fields()->setData(dialog.Grid()->Fields()->CellOf(n), QString(), Qt::EditRole);
            }
            Click(&dialog, "Command1");
        }
        // Byte 9, set to 20 above, is put back to 0xFF by hand before the whole image is compared
        // with the start copy.
        model.radioImage.Set(rqm47::kMoreOptionsRecord, 9, 0xFF);
        QCOMPARE(model.radioImage, factory.radioImage);

        model.languageIndex = 1;
        // With a comma as the decimal separator, the grid accepts "98,5" and shows 98,50000.
        model.decimalSeparator = ',';
        FrmRadio chinese(model, prompt, nullptr);
        QCOMPARE(chinese.windowTitle(), QStringLiteral("收音机"));
        QCOMPARE(chinese.SelectedPreset()->currentText(), QStringLiteral("信道1"));
        TypeIntoCell(chinese.Grid(), 0, QStringLiteral("98,5"));
        QCOMPARE(Cell(chinese.Grid(), 0), QStringLiteral("98,50000"));
    }

    void embeddedMessage() {
        ScriptedPrompt prompt;
        RadioModel model = rqm47::test::StartedModel();
        const RadioModel factory = model;
        {
            FrmEmbMsg dialog(model, prompt, nullptr);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Embedded Message"));
            Click(&dialog, "CmdOk");  // unchanged: nothing asked, nothing written
            QVERIFY(prompt.asked.empty());
            QVERIFY(!dialog.Stored());
        }
        QCOMPARE(model.radioImage, factory.radioImage);

        // A UHF receive low limit of 410, stored in the image, makes the band limits differ from
        // the built-in table. custom is the image to compare with after a refusal.
        model.bands.low[rqm47::kUhfRx] = 410;
        rqm47::StoreBandLimits(model);
        const RadioModel custom = model;
        FrmEmbMsg dialog(model, prompt, nullptr);
        auto* box = Named<rqm47::ui::FieldLineEdit>(&dialog, "embedded-message");
        box->selectAll();
        // The braces are dropped, leaving "HELLO WORLD 1234567", 19 characters, which is cut to
        // the 16 of "HELLO WORLD 1234".
        box->InsertKept(QStringLiteral("HELLO {WORLD} 1234567"));  // 32-122 only, cut to 16
        QCOMPARE(box->text(), QStringLiteral("HELLO WORLD 1234"));
        // The prompt answers from this list in order. OK asks exactly one question, about the UHF
        // band limits, and No leaves the image untouched.
        prompt.answers = {PromptAnswer::kNo};
        Click(&dialog, "CmdOk");
        QCOMPARE(prompt.asked.size(), std::size_t{1});
        QVERIFY(prompt.asked.front().text.contains(QStringLiteral("UHF band limits")));
        QCOMPARE(model.radioImage, custom.radioImage);  // declined: back to the message

        prompt.answers = {PromptAnswer::kYes};
        // Yes stores the message and accepts the dialog. It also replaces the band table with a
        // default BandTable, so the UHF band record matches the start copy again.
        Click(&dialog, "CmdOk");
        QVERIFY(dialog.Stored());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(model.bands, rqm47::BandTable{});  // implausible limits: the built-in ones
        QCOMPARE(Hex(model, rqm47::kUhfBandRecord), Hex(factory, rqm47::kUhfBandRecord));

        model.languageIndex = 1;
        FrmEmbMsg chinese(model, prompt, nullptr);
        QCOMPARE(chinese.windowTitle(), QStringLiteral("嵌入信息"));
        // The Cancel button's Chinese text with its mnemonic.
        QCOMPARE(Named<QPushButton>(&chinese, "CmdCancel")->text(), QStringLiteral("取消(&C)"));
    }
};

// QTEST_MAIN supplies main: it creates the application and runs the private slots in order. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SettingsDialogsTest)
#include "settings_dialogs_test.moc"
