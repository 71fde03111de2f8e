// The Qt serial adapter and the clone controller against the emulated radio on a real
// pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <deque>
#include <memory>

#include "emulator/pty_emulator.h"
#include "platform/clone_controller.h"
#include "platform/port_names.h"
#include "platform/qt_serial_port.h"
#include "support/serial_fakes.h"
#include "support/test_support.h"

#if defined(Q_OS_LINUX)
#include <grp.h>
#include <unistd.h>
#endif

namespace rqm47 {
namespace {

using test::PatternImage;
using Kind = EmulatorFault::Kind;

// Bounds each wait on a transfer's end or progress; a transfer that takes longer counts as not
// ending.
constexpr int kTransferTimeoutMs = 30'000;

// A controller on a QtSerialPort that talks to an in-process emulated radio.
class PtyRig {
public:
    // The emulator serves a copy of memory while radioMemory keeps it as the radio started, for
    // comparison afterwards. When Open returns an error text, the test is failed and no port or
    // controller is made.
    explicit PtyRig(EmulatorOptions options, RadioImage memory = PatternImage(0x33))
        : radioMemory(memory),
          emulator(std::make_unique<PtyEmulator>(memory, options)) {
        if (const auto error = emulator->Open()) {
            ADD_FAILURE() << *error;
            return;
        }
        // The port is opened on the name the emulator reports, and Connect builds the controller
        // on it.
        emulator->Start();
        port = std::make_unique<QtSerialPort>(QString::fromStdString(emulator->portName()));
        Connect();
    }

    // A rig whose port is `device`, with no emulator.
    explicit PtyRig(const QString& device) {
        port = std::make_unique<QtSerialPort>(device);
        Connect();
    }

    // Runs a transfer to its end; the outcome, or nothing when it did not end in time.
    std::optional<CloneOutcome> Run(TransferMode mode) {
        // The spy is attached before the start, so an emission made during the start call is
        // recorded too.
        QSignalSpy finished(controller.get(), &CloneController::finished);
        mode == TransferMode::kRead ? controller->startRead() : controller->startWrite();
        if (!finished.wait(kTransferTimeoutMs)) {
            return std::nullopt;
        }
        // The outcome is the first argument of the first emission.
        return finished.at(0).at(0).value<CloneOutcome>();
    }

    // model is declared first, so it is built before either constructor body calls Connect.
    RadioModel model = test::StartedModel();
    RadioImage radioMemory;
    std::unique_ptr<PtyEmulator> emulator;
    std::unique_ptr<QtSerialPort> port;
    std::unique_ptr<CloneController> controller;
    // Holds the whole status log as last sent, replaced on each change rather than added to.
    QString log;
    // Every retry-or-cancel question asked; the rig answers each one with Cancel.
    QStringList questions;
    QStringList exclamations;
    int readCompleted = 0;

private:
    // Needs port set, since the controller is built on *port.
    void Connect() {
        controller = std::make_unique<CloneController>(model, *port);
        QObject::connect(controller.get(), &CloneController::statusLogChanged,
                         [this](const QString& text) { log = text; });
        QObject::connect(controller.get(), &CloneController::retryOrCancelAsked,
                         [this](const QString& question) {
                             questions << question;
                             controller->answer(RetryAnswer::kCancel);
                         });
        QObject::connect(controller.get(), &CloneController::messageShown,
                         [this](const QString& text, bool exclamation) {
                             if (exclamation) {
                                 exclamations << text;
                             }
                         });
        QObject::connect(controller.get(), &CloneController::readCompleted,
                         [this] { ++readCompleted; });
    }
};

void ExpectRecordsEqual(const RadioImage& actual, const RadioImage& expected, int first,
                        int last) {
    // Both bounds are inclusive, and the first differing record stops the check.
    for (int r = first; r <= last; ++r) {
        ASSERT_TRUE(std::ranges::equal(actual.Record(r), expected.Record(r))) << "record " << r;
    }
}

// A read replaces records 0 to 231 with the radio's and leaves 232 to 511 as they were, in one
// emulator session, and the port is closed afterwards.
TEST(ClonePtyTest, ReadsTheEmulatedRadio) {
    PtyRig rig(EmulatorOptions{});
    const RadioImage before = rig.model.radioImage;
    ASSERT_EQ(rig.Run(TransferMode::kRead), CloneOutcome::kCompleted);
    ExpectRecordsEqual(rig.model.radioImage, rig.radioMemory, 0, 231);
    ExpectRecordsEqual(rig.model.radioImage, before, 232, 511);
    EXPECT_EQ(rig.readCompleted, 1);
    EXPECT_TRUE(rig.log.endsWith(QStringLiteral("Reading completed!\nPort Closed.\n")));
    EXPECT_TRUE(rig.questions.isEmpty());
    EXPECT_FALSE(rig.port->IsOpen());
    EXPECT_EQ(rig.emulator->Stats().sessions, 1);
}

TEST(ClonePtyTest, WritesTheEmulatedRadioButNotItsBandLimits) {
    PtyRig rig(EmulatorOptions{});
    rig.model.radioImage = PatternImage(0x77);
    ASSERT_EQ(rig.Run(TransferMode::kWrite), CloneOutcome::kCompleted);
    // Stopping the emulator first gives a settled memory to read.
    rig.emulator->Stop();
    const RadioImage written = rig.emulator->Memory();
    // Records 208 and 209, and those from 232 on, keep the radio's own bytes, so the write skips
    // them.
    ExpectRecordsEqual(written, rig.model.radioImage, 0, 207);
    ExpectRecordsEqual(written, rig.radioMemory, 208, 209);
    ExpectRecordsEqual(written, rig.model.radioImage, 210, 231);
    ExpectRecordsEqual(written, rig.radioMemory, 232, 255);
    EXPECT_EQ(written.At(130, 12) & 0x20, 0x20);
    EXPECT_TRUE(rig.log.endsWith(QStringLiteral("Writing completed!\nPort Closed.\n")));
}

TEST(ClonePtyTest, EchoingCableStillReads) {
    // The echo fault sends the bytes back to the sender, and the read must still complete.
    PtyRig rig({EmulatorMode::kClone, {Kind::kEcho, 0}});
    ASSERT_EQ(rig.Run(TransferMode::kRead), CloneOutcome::kCompleted);
    ExpectRecordsEqual(rig.model.radioImage, rig.radioMemory, 0, 231);
}

TEST(ClonePtyTest, FaultyRadiosEndInRetryOrCancelAndLeaveTheImage) {
    // Each fault, whether a silent radio, a short handshake, a refusal or a drop, must end the
    // same way: one question, answered with cancel, a timeout in the log and the image left
    // unchanged.
    for (const EmulatorFault fault : {EmulatorFault{Kind::kSilent, 0},
                                      EmulatorFault{Kind::kShortHandshake, 0},
                                      EmulatorFault{Kind::kNak, 0},
                                      EmulatorFault{Kind::kDropAt, 10}}) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        PtyRig rig({EmulatorMode::kClone, fault});
        const RadioImage before = rig.model.radioImage;
        ASSERT_EQ(rig.Run(TransferMode::kRead), CloneOutcome::kCancelled);
        EXPECT_EQ(rig.questions, QStringList{QStringLiteral("Check Connection. Retry or Cancel?")});
        EXPECT_TRUE(rig.log.endsWith(
            QStringLiteral("ERROR:Timeout while waiting for data blocks.\nPort Closed.\n")));
        EXPECT_EQ(rig.model.radioImage, before);
        // The cancel's end byte reached the radio and ended its session.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.emulator->serving(); }, 5000));
        EXPECT_EQ(rig.emulator->Stats().sessions, 1);
    }
}

TEST(ClonePtyTest, RadioThatVanishesIsReportedOnceAndTheTransferEnds) {
    PtyRig rig(EmulatorOptions{});
    QSignalSpy finished(rig.controller.get(), &CloneController::finished);
    QSignalSpy progress(rig.controller.get(), &CloneController::progressChanged);
    rig.controller->startRead();
    // Waiting for more than ten progress reports makes sure the transfer is under way before the
    // emulator goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() > 10; }, kTransferTimeoutMs));
    rig.emulator.reset();  // the other side of the terminal closes
    ASSERT_TRUE(finished.wait(kTransferTimeoutMs));
    EXPECT_EQ(finished.at(0).at(0).value<CloneOutcome>(), CloneOutcome::kCancelled);
    // The lost device gives exactly one question and one ERROR line naming the port, and no read
    // completion.
    EXPECT_EQ(rig.questions.size(), 1);
    EXPECT_EQ(rig.log.count(QStringLiteral("ERROR:")), 1);
    EXPECT_TRUE(rig.log.startsWith(QStringLiteral("Opening Port...")));
    EXPECT_TRUE(rig.log.contains(QString::fromStdString(rig.port->name())) &&
                rig.log.contains(QStringLiteral("the device is gone or the cable was pulled")))
        << rig.log.toStdString();
    EXPECT_FALSE(rig.port->IsOpen());
    EXPECT_EQ(rig.readCompleted, 0);
}

TEST(ClonePtyTest, PortThatCannotOpenGivesTheSystemsText) {
    // A port that cannot open ends with kPortFailed and one exclamation that starts with the
    // device path and holds the system's own error text, and nothing is logged.
    PtyRig rig(QStringLiteral("/dev/rqm47-no-such-port"));
    ASSERT_EQ(rig.Run(TransferMode::kRead), CloneOutcome::kPortFailed);
    ASSERT_EQ(rig.exclamations.size(), 1);
    EXPECT_TRUE(rig.exclamations[0].startsWith(QStringLiteral("/dev/rqm47-no-such-port: ")));
    EXPECT_TRUE(rig.exclamations[0].contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
        << rig.exclamations[0].toStdString();
    EXPECT_TRUE(rig.log.isEmpty());
}

// Here the controller outlives its port; startRead must still end, with kPortFailed, and deleting
// the controller afterwards must go through.
TEST(ClonePtyTest, PortDeletedBeforeItsControllerIsLeftAlone) {
    RadioModel model = test::StartedModel();
    auto port = std::make_unique<QtSerialPort>(QStringLiteral("/dev/rqm47-no-such-port"));
    auto controller = std::make_unique<CloneController>(model, *port);
    port.reset();  // as when both are children of a window that is being deleted
    QSignalSpy finished(controller.get(), &CloneController::finished);
    controller->startRead();
    ASSERT_TRUE(finished.wait(kTransferTimeoutMs));
    EXPECT_EQ(finished.at(0).at(0).value<CloneOutcome>(), CloneOutcome::kPortFailed);
    controller.reset();
}

// On Linux a number n maps to /dev/ttyS(n-1), as shown for 1 and 4; "5" and device paths pass
// through unchanged on every platform.
TEST(PortNamesTest, StandardNumbersAndDevicePaths) {
#if defined(Q_OS_LINUX)
    EXPECT_EQ(ResolvePortName(QStringLiteral("1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(ResolvePortName(QStringLiteral("4")), QStringLiteral("/dev/ttyS3"));
#endif
    EXPECT_EQ(ResolvePortName(QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_EQ(ResolvePortName(QStringLiteral("/dev/ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
}

#if defined(Q_OS_LINUX)
// A new temporary file is owned by the process's effective group, so the hint must quote that
// group's name; a missing path gives no hint.
TEST(PortNamesTest, PermissionHintNamesTheOwningGroup) {
    QTemporaryFile device;
    ASSERT_TRUE(device.open());
    const group* own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    const QString hint = PermissionHint(device.fileName());
    EXPECT_TRUE(hint.contains(QStringLiteral("'%1'").arg(QString::fromLocal8Bit(own->gr_name))))
        << hint.toStdString();
    EXPECT_TRUE(PermissionHint(QStringLiteral("/dev/rqm47-no-such-port")).isEmpty());
}
#endif

}  // namespace
}  // namespace rqm47

int main(int argc, char** argv) {
    // The application object supplies the event loop that QSignalSpy::wait and QTest::qWaitFor
    // run, and it must exist before any test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
