// The service mode offscreen: the login, the service window's pages written into the image,
// and Read and Write against the emulated radio on a pseudo-terminal.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "emulator/pty_emulator.h"
#include "model/frequency.h"
#include "platform/link_controller.h"
#include "platform/qt_serial_port.h"
#include "settings/tuning.h"
#include "support/sample_models.h"
#include "support/scripted_prompt.h"
#include "ui/main/frm_main.h"
#include "ui/main/port_menu.h"
#include "ui/service/frm_adv.h"
#include "ui/service/frm_login.h"
#include "ui/service/service_grid.h"
#include "ui/widgets/cell_edit_delegate.h"

using rqm47::RadioModel;
using rqm47::test::ScriptedPrompt;
using rqm47::ui::CommandId;
using rqm47::ui::FrmAdv;
using rqm47::ui::FrmLogin;
using rqm47::ui::FrmMain;
using rqm47::ui::PromptAnswer;
using rqm47::ui::PromptButtons;
using rqm47::ui::PromptIcon;
using rqm47::ui::ServiceGrid;
namespace tuning = rqm47::tuning;

namespace {

// Upper bound for one whole read, write or clone read against the emulated radio; a wait that runs
// out fails its test.
constexpr int kLinkTimeoutMs = 30'000;

// Finds a descendant by object name and, when none exists, stops the whole run with the name in
// the message instead of handing back null.
template <typename T = QWidget>
T* Named(QWidget* parent, const QString& name) {
    T* widget = parent->findChild<T*>(name);
    if (widget == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return widget;
}

// Shows the window and waits until it is active, which the focus checks in the tests need.
void Show(QWidget* window) {
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Runs `act` on the modal dialog of type T once it is shown (from inside its exec).
template <typename T>
void WhenModal(std::function<void(T*)> act) {
    // Polls every 10 ms from the event loop, so the callback runs from inside the dialog's exec
    // once the dialog shows. On the first match the timer stops and schedules its own deletion, so
    // `act` runs once; `act` is captured by value and outlives the caller's copy.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

// A typed edit of a grid cell: click, type over, Enter.
void TypeIntoCell(ServiceGrid* grid, int row, int column, const QString& text) {
    // Makes the cell current and clicks its centre, then takes the open editor from the delegate;
    // selecting all first makes the typed text replace the old value, and Enter commits it.
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setCurrentIndex(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    auto* editor = qobject_cast<QLineEdit*>(grid->Editor()->OpenEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Display text of the cell, the form the clamping checks compare against.
QString CellText(ServiceGrid* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

QTreeWidgetItem* Node(FrmAdv& window, const QString& text) {
    // Searches the tree at every depth for an exact text match and returns the first, or null when
    // no item matches.
    const auto found = window.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

class ServiceTest : public QObject {
    Q_OBJECT

private slots:
    void loginTakesOnlyTheServicePassword() {
        ScriptedPrompt prompt;
        // Language index 0 gives the English texts checked here; index 1, in the second dialog
        // below, gives the Chinese ones.
        FrmLogin login(prompt, 0, nullptr);
        Show(&login);
        QCOMPARE(login.windowTitle(), QStringLiteral("LOGIN"));
        QCOMPARE(Named<QLabel>(&login, QStringLiteral("lblLabels"))->text(), QStringLiteral("Password:"));
        QCOMPARE(Named<QPushButton>(&login, QStringLiteral("CmdOk"))->text(), QStringLiteral("&OK"));
        QCOMPARE(Named<QPushButton>(&login, QStringLiteral("CmdCancel"))->text(), QStringLiteral("&Cancel"));
        QLineEdit* box = login.PasswordBox();
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QVERIFY(box->text().isEmpty());

        // A seventh character is not taken; Enter moves to OK without pressing it.
        box->setFocus();
        // Seven keys typed, six kept: the box takes six characters at most.
        QTest::keyClicks(box, QStringLiteral("5839145"));
        QCOMPARE(box->text(), QStringLiteral("583914"));
        box->setText(QStringLiteral("58391"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(Named<QPushButton>(&login, QStringLiteral("CmdOk"))->hasFocus());
        QVERIFY(login.isVisible());
        // The prompt list is still empty, which shows OK was not pressed.
        QVERIFY(prompt.asked.empty());

        // A wrong password is reported in a plain box; the whole entry is selected, so typing
        // replaces it. " 583914" is not the password: nothing is trimmed.
        for (const QString& wrong : {QStringLiteral("58391"), QStringLiteral(" 58391")}) {
            box->setText(wrong);
            QTest::mouseClick(Named<QPushButton>(&login, QStringLiteral("CmdOk")), Qt::LeftButton);
            QVERIFY(login.isVisible());
            QVERIFY(!login.LoginSucceeded());
            QCOMPARE(prompt.asked.back().title, QStringLiteral("LOGIN"));
            QCOMPARE(prompt.asked.back().text, QStringLiteral("Wrong Password,Please try again!"));
            QCOMPARE(prompt.asked.back().icon, PromptIcon::kNone);
            QVERIFY(box->hasFocus());
            // The selection equals the entry exactly as set, leading space included.
            QCOMPARE(box->selectedText(), wrong);
        }
        // Because the wrong entry is selected, typing the right password replaces it rather than
        // appending to it, which the text check confirms.
        QTest::keyClicks(box, QStringLiteral("583914"));
        QCOMPARE(box->text(), QStringLiteral("583914"));
        // The first Enter moves focus to OK; the second, sent to OK itself, presses it.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(Named<QPushButton>(&login, QStringLiteral("CmdOk")), Qt::Key_Return);
        QVERIFY(login.LoginSucceeded());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        // Only the two wrong entries raised prompts; the successful login raised none.
        QCOMPARE(prompt.asked.size(), std::size_t{2});

        FrmLogin chinese(prompt, 1, nullptr);
        QCOMPARE(chinese.windowTitle(), QStringLiteral("登录"));
        QCOMPARE(Named<QLabel>(&chinese, QStringLiteral("lblLabels"))->text(), QStringLiteral("密码："));
    }

    // Program -> Advanced only with --service; each login starts with an empty box; the right
    // password opens the service window.
    void advancedMenuLeadsThroughTheLogin() {
        ScriptedPrompt prompt;
        // Both windows are built with probePorts and writePreferences off; only the second also
        // sets service.
        rqm47::ui::FrmMainOptions options;
        options.probePorts = false;
        options.writePreferences = false;
        FrmMain plain(prompt, options);
        plain.Start();
        // Without the service option the Advanced command exists but is hidden.
        QVERIFY(!plain.Command(CommandId::kProgramAdvanced)->isVisible());

        options.service = true;
        FrmMain window(prompt, options);
        window.Start();
        QAction* advanced = window.Command(CommandId::kProgramAdvanced);
        QVERIFY(advanced->isVisible());
        QCOMPARE(advanced->text(), QStringLiteral("&Advanced"));
        QCOMPARE(advanced->objectName(), QStringLiteral("mnuProgram_Advanced"));

        // Two cancelled logins: the first leaves text in the box, so the second finding it empty
        // shows the box is cleared for each login; the check after RunCommand relies on the dialog
        // having run.
        for (int attempt = 0; attempt < 2; ++attempt) {
            bool seen = false;
            WhenModal<FrmLogin>([&seen](FrmLogin* login) {
                seen = login->PasswordBox()->text().isEmpty();
                login->PasswordBox()->setText(QStringLiteral("111111"));
                QTest::mouseClick(Named<QPushButton>(login, QStringLiteral("CmdCancel")), Qt::LeftButton);
            });
            window.RunCommand(CommandId::kProgramAdvanced);
            QVERIFY(seen);
        }

        bool opened = false;
        WhenModal<FrmLogin>([&opened](FrmLogin* login) {
            login->PasswordBox()->setText(QStringLiteral("583914"));
            // Armed from inside the login's callback, before OK is clicked, so it is already
            // polling when the service window, modal as well, comes up; the service window is then
            // left through CmdAdv2.
            WhenModal<FrmAdv>([&opened](FrmAdv* service) {
                opened = service->windowTitle() == QStringLiteral("Advanded");
                QTest::mouseClick(Named<QPushButton>(service, QStringLiteral("CmdAdv2")), Qt::LeftButton);
            });
            QTest::mouseClick(Named<QPushButton>(login, QStringLiteral("CmdOk")), Qt::LeftButton);
        });
        window.RunCommand(CommandId::kProgramAdvanced);
        QVERIFY(opened);
        // The right password raised no prompt at all.
        QVERIFY(prompt.asked.empty());
    }

    // The pages are written into the image by Apply, and only then.
    void pagesAreAppliedIntoTheImage() {
        ScriptedPrompt prompt;
        RadioModel model = rqm47::test::StartedModel();
        model.radioImage.Set(tuning::kGainRecord, 0, 8);  // no entry of the list: the first
        // Fine record high byte 0xFF, low byte 0x10: the page later shows 63 * 256 + 0x10 = 16144,
        // the high byte shown as 63.
        model.radioImage.Set(tuning::kFineRecord, 0, 0xFF);
        model.radioImage.Set(tuning::kFineRecord, 1, 0x10);
        // A full copy taken after the hand-set bytes, so the final sweep compares each record
        // against these values.
        const RadioModel before = model;
        FrmAdv window(model, prompt, [] { return QString(); }, nullptr);
        Show(&window);
        // The window opens on the FreqSet page, where CmdAdv0 is hidden.
        QCOMPARE(window.CurrentPage(), int(FrmAdv::kFreqSetPage));
        QVERIFY(!Named<QPushButton>(&window, QStringLiteral("CmdAdv0"))->isVisible());

        // FreqSet: MIN below 50 becomes 50, MAX above 530 becomes 530.
        ServiceGrid* freqSet = window.FreqSetGrid();
        QCOMPARE(CellText(freqSet, 0, 0), QStringLiteral("136"));
        // The clamp is applied on commit, before Apply: the grid already shows 50 and 530 while
        // the image still equals the copy.
        TypeIntoCell(freqSet, 0, 0, QStringLiteral("20"));
        TypeIntoCell(freqSet, 0, 1, QStringLiteral("600"));
        QCOMPARE(CellText(freqSet, 0, 0), QStringLiteral("50"));
        QCOMPARE(CellText(freqSet, 0, 1), QStringLiteral("530"));
        QCOMPARE(model.radioImage, before.radioImage);
        prompt.answers = {PromptAnswer::kYes};
        // CmdAdv3 asks before writing; the queued Yes lets it write the page, and the checked
        // result is the kVhfTx band limits in model.bands.
        QTest::mouseClick(Named<QPushButton>(&window, QStringLiteral("CmdAdv3")), Qt::LeftButton);
        QCOMPARE(prompt.asked.back().text, QStringLiteral("Data has been changed,Save?"));
        QCOMPARE(model.bands.low[rqm47::kVhfTx], 50);
        QCOMPARE(model.bands.high[rqm47::kVhfTx], 530);

        // Analogue: the stored 8 shows as "0db" and is written back as 0; a high byte above the
        // limit's shows the limit's.
        window.Tree()->setCurrentItem(Node(window, QStringLiteral("Analogue Setting Gain")));
        QCOMPARE(window.CurrentPage(), int(FrmAdv::kAnaloguePage));
        QVERIFY(Named<QPushButton>(&window, QStringLiteral("CmdAdv0"))->isVisible());
        QCOMPARE(Named<QComboBox>(&window, QStringLiteral("disc-gain-wide"))->currentText(), QStringLiteral("0db"));
        QCOMPARE(Named<QSpinBox>(&window, QStringLiteral("fine-output-gain"))->value(), 63 * 256 + 0x10);
        // Index 7 of audio-gain-wide is what later lands in byte 1 of the gain record; the change
        // alone marks the window changed.
        Named<QComboBox>(&window, QStringLiteral("audio-gain-wide"))->setCurrentIndex(7);
        QVERIFY(window.Changed());
        // Enter in a fine value moves on as Tab does.
        auto* fine = Named<QSpinBox>(&window, QStringLiteral("fine-output-gain"));
        fine->setFocus();
        QTest::keyClick(fine, Qt::Key_Return);
        QVERIFY(Named<QSpinBox>(&window, QStringLiteral("fine-output-gain-audio"))->hasFocus());

        // Leaving the page asks; Cancel stays, Yes writes the page.
        prompt.answers = {PromptAnswer::kCancel, PromptAnswer::kYes};
        window.Tree()->setCurrentItem(Node(window, QStringLiteral("Tuning 1")));
        // The first attempt takes Cancel, so both the page and the tree's current item stay on
        // Analogue.
        QCOMPARE(window.CurrentPage(), int(FrmAdv::kAnaloguePage));
        QCOMPARE(window.Tree()->currentItem()->text(0), QStringLiteral("Analogue Setting Gain"));
        window.Tree()->setCurrentItem(Node(window, QStringLiteral("Tuning 1")));
        QCOMPARE(window.CurrentPage(), int(FrmAdv::kFirstTuningPage));
        // The second attempt takes Yes, which writes the page: gain byte 0 is 0 from the "0db"
        // entry, byte 1 the chosen index 7, and fine byte 0 the capped 63.
        QCOMPARE(model.radioImage.At(tuning::kGainRecord, 0), 0);
        QCOMPARE(model.radioImage.At(tuning::kGainRecord, 1), 7);
        QCOMPARE(model.radioImage.At(tuning::kFineRecord, 0), 63);

        // Tuning: values above 255 become 255, 0 is painted red; the deviation rows this page
        // does not keep hold nothing; Apply fills records 242-248 first, then the cells.
        ServiceGrid* powers = window.TuningGrid(0);
        QCOMPARE(powers->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Low Power"));
        TypeIntoCell(powers, 0, 0, QStringLiteral("300"));
        QCOMPARE(CellText(powers, 0, 0), QStringLiteral("255"));
        ServiceGrid* deviation = window.DeviationGrid(0);
        QCOMPARE(deviation->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("50-60"));
        QCOMPARE(deviation->model()->headerData(12, Qt::Vertical).toString(), QStringLiteral("DQT Deviation"));
        TypeIntoCell(deviation, 1, 2, QStringLiteral("0"));
        // A zero is kept when committed and flagged by a red background role.
        QCOMPARE(deviation->model()->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!(deviation->model()->flags(deviation->model()->index(5, 0)) & Qt::ItemIsEditable));
        QVERIFY(!(window.TuningGrid(2)->model()->flags(window.TuningGrid(2)->model()->index(0, 0)) &
                  Qt::ItemIsEditable));
        prompt.answers = {PromptAnswer::kYes};
        // Apply asks too; with the queued Yes it returns true, and the two checks below read the
        // written bytes straight from the image.
        QVERIFY(window.Apply());
        QCOMPARE(model.radioImage.At(tuning::kFirstPowerRecord, 0), 255);
        QCOMPARE(model.radioImage.At(tuning::kFirstDeviationRecord, 15), 0);
        QVERIFY(!window.Changed());

        // Closing with edits not applied asks too: Cancel stays open, No closes and drops them.
        const RadioModel applied = model;
        TypeIntoCell(powers, 1, 1, QStringLiteral("9"));
        prompt.answers = {PromptAnswer::kCancel};
        // close() returns false while the Cancel answer keeps the window open, and true once No
        // lets it close.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        prompt.answers = {PromptAnswer::kNo};
        QVERIFY(window.close());
        QCOMPARE(prompt.asked.back().text, QStringLiteral("Data has been changed,Save?"));
        QCOMPARE(model.radioImage, applied.radioImage);
        // Nothing else moved.
        for (int r = 0; r < 512; ++r) {
            // Every record except 208, 209 and the four tuning records listed must match the copy
            // taken before the window opened; the failing record's number is the message.
            if (r != 208 && r != 209 && r != tuning::kGainRecord && r != tuning::kFineRecord &&
                r != tuning::kFirstPowerRecord && r != tuning::kFirstDeviationRecord) {
                QVERIFY2(std::ranges::equal(model.radioImage.Record(r), before.radioImage.Record(r)),
                         qPrintable(QString::number(r)));
            }
        }

        RadioModel chineseModel = rqm47::test::StartedModel();
        chineseModel.languageIndex = 1;
        // A second window over a model whose languageIndex is 1 shows the Chinese title, tree item
        // and Apply button text.
        FrmAdv chinese(chineseModel, prompt, [] { return QString(); }, nullptr);
        QCOMPARE(chinese.windowTitle(), QStringLiteral("高级"));
        QVERIFY(Node(chinese, QStringLiteral("调试1")) != nullptr);
        QCOMPARE(Named<QPushButton>(&chinese, QStringLiteral("CmdAdv3"))->text(), QStringLiteral("应用(&A)"));
    }

    // The technician's road through the main window and the emulated radio of its port menu:
    // login, an edit applied on Write's question and written, Read bringing the radio's value
    // back over an applied edit; the same emulated radio then serves a clone read again.
    void loginEditWriteAndReadTheEmulatedRadio() {
        ScriptedPrompt prompt;
        rqm47::ui::FrmMainOptions options;
        options.probePorts = false;
        options.writePreferences = false;
        options.service = true;
        FrmMain window(prompt, options);
        window.Start();
        // The port menu's emulated radio needs a pseudo-terminal; without one the test is skipped
        // rather than failed.
        if (!window.Ports()->UseEmulatedRadio()) {
            QSKIP("no pseudo-terminal");
        }
        // Kept to read the emulator's memory directly after the write.
        rqm47::PtyEmulator* radio = window.Ports()->Emulator();

        bool done = false;
        WhenModal<FrmLogin>([&](FrmLogin* login) {
            login->PasswordBox()->setText(QStringLiteral("583914"));
            WhenModal<FrmAdv>([&](FrmAdv* service) {
                // Selecting the "Tuning" item lands on the first tuning page, and the tree then
                // shows "Tuning 1" as current.
                service->Tree()->setCurrentItem(Node(*service, QStringLiteral("Tuning")));
                QCOMPARE(service->CurrentPage(), int(FrmAdv::kFirstTuningPage));
                QCOMPARE(service->Tree()->currentItem()->text(0), QStringLiteral("Tuning 1"));
                // One spy serves both links: each wait returns once the next linkFinished arrives
                // within the timeout.
                QSignalSpy finished(service, &FrmAdv::linkFinished);
                auto* label2 = Named<QLabel>(service, QStringLiteral("Label2"));

                // The 77 is typed but not applied; Write's "Apply changes?" question gets the
                // queued Yes, so the edit is applied before writing.
                TypeIntoCell(service->DeviationGrid(0), 0, 0, QStringLiteral("77"));
                prompt.answers = {PromptAnswer::kYes};
                QTest::mouseClick(Named<QPushButton>(service, QStringLiteral("CmdAdv1")), Qt::LeftButton);
                // While the write runs, Label2 shows the status and CmdAdv0 is disabled; both are
                // restored after linkFinished.
                QCOMPARE(label2->text(), QStringLiteral("Now Writting !"));
                QVERIFY(label2->isVisible());
                QVERIFY(!Named<QPushButton>(service, QStringLiteral("CmdAdv0"))->isEnabled());
                QVERIFY(finished.wait(kLinkTimeoutMs));
                // Exactly two prompts: the apply question and the completion notice, the latter
                // with the information icon.
                QCOMPARE(prompt.AskedTexts(),
                         (QStringList{QStringLiteral("Apply changes?"), QStringLiteral("Writing completed!")}));
                QCOMPARE(prompt.asked.back().icon, PromptIcon::kInformation);
                QVERIFY(!label2->isVisible());
                QVERIFY(Named<QPushButton>(service, QStringLiteral("CmdAdv0"))->isEnabled());
                QCOMPARE(window.Model().radioImage.At(tuning::kFirstDeviationRecord, 0), 77);
                QVERIFY(QTest::qWaitFor(
                    [&] { return radio->Memory().At(tuning::kFirstDeviationRecord, 0) == 77; }, 5000));

                // A second edit, 12, is applied to the image but not written, so the radio still
                // holds 77.
                TypeIntoCell(service->DeviationGrid(0), 0, 0, QStringLiteral("12"));
                prompt.answers = {PromptAnswer::kYes};
                QVERIFY(service->Apply());
                QCOMPARE(window.Model().radioImage.At(tuning::kFirstDeviationRecord, 0), 12);
                // Read overwrites the applied 12 with the radio's 77 in both the grid and the
                // image, and leaves nothing to apply.
                QTest::mouseClick(Named<QPushButton>(service, QStringLiteral("CmdAdv0")), Qt::LeftButton);
                QCOMPARE(label2->text(), QStringLiteral("Now Reading !"));
                QVERIFY(finished.wait(kLinkTimeoutMs));
                QCOMPARE(prompt.asked.back().text, QStringLiteral("Reading completed!"));
                QCOMPARE(CellText(service->DeviationGrid(0), 0, 0), QStringLiteral("77"));
                QCOMPARE(window.Model().radioImage.At(tuning::kFirstDeviationRecord, 0), 77);
                QVERIFY(!service->Changed());
                QTest::mouseClick(Named<QPushButton>(service, QStringLiteral("CmdAdv2")), Qt::LeftButton);
                // Set last, so a failing check above leaves it false and the test fails after
                // RunCommand.
                done = true;
            });
            QTest::mouseClick(Named<QPushButton>(login, QStringLiteral("CmdOk")), Qt::LeftButton);
        });
        window.RunCommand(CommandId::kProgramAdvanced);
        QVERIFY(done);

        // A fresh model is read over the clone link kind, on the device the same port menu names,
        // to show the emulator still serves a clone read after the service session.
        RadioModel cloned = rqm47::test::StartedModel();
        rqm47::QtSerialPort port(window.Ports()->DeviceFor(rqm47::LinkKind::kClone));
        rqm47::LinkController clone(cloned, port, rqm47::LinkKind::kClone);
        QSignalSpy cloneFinished(&clone, &rqm47::LinkController::finished);
        clone.startRead();
        QVERIFY(cloneFinished.wait(kLinkTimeoutMs));
        // The outcome arrives as the first argument of finished and must be kCompleted.
        QCOMPARE(cloneFinished.at(0).at(0).value<rqm47::LinkOutcome>(), rqm47::LinkOutcome::kCompleted);
    }
};

QTEST_MAIN(ServiceTest)
#include "service_test.moc"
