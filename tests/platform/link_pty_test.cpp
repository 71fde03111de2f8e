// The Qt serial adapter and the link controller against the emulated radio on a real
// pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <deque>
#include <memory>

#include "emulator/pty_emulator.h"
#include "platform/link_controller.h"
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

// Limit for a whole transfer and for the mid-transfer progress wait. When a transfer has not
// finished by then, Run returns nothing, and the ASSERT_EQ against an outcome fails.
constexpr int kTransferTimeoutMs = 30'000;

// A controller on a QtSerialPort that talks to an in-process emulated radio.
class PtyRig {
public:
    // The emulator serves `memory` (pattern 0x33 unless given), and radioMemory keeps that image
    // as the baseline. The link kind follows the emulator mode, so a tuning emulator gets a tuning
    // controller. If Open returns an error text, the test is marked failed and the constructor
    // returns before Start, leaving port and controller empty.
    explicit PtyRig(EmulatorOptions options, RadioImage memory = PatternImage(0x33))
        : radioMemory(memory),
          kind(options.mode == EmulatorMode::kTuning ? LinkKind::kTuning : LinkKind::kClone),
          emulator(std::make_unique<PtyEmulator>(memory, options)) {
        if (const auto error = emulator->Open()) {
            ADD_FAILURE() << *error;
            return;
        }
        // Started before the port and controller exist, so the emulated radio is already running
        // when a transfer opens its terminal.
        emulator->Start();
        port = std::make_unique<QtSerialPort>(QString::fromStdString(emulator->portName()));
        // Connect builds the controller on *port and kind, so both must be set first.
        Connect();
    }

    // A rig whose port is `device`, with no emulator.
    explicit PtyRig(const QString& device) {
        // kind keeps its default kClone and no emulator is made, so emulator stays null in this
        // rig.
        port = std::make_unique<QtSerialPort>(device);
        Connect();
    }

    // Runs a transfer to its end; the outcome, or nothing when it did not end in time.
    std::optional<LinkOutcome> Run(TransferMode mode) {
        // A fresh spy per call lets Run be called again on the same rig. It is attached before the
        // start call so no finished emission is missed.
        QSignalSpy finished(controller.get(), &LinkController::finished);
        mode == TransferMode::kRead ? controller->startRead() : controller->startWrite();
        // wait runs the Qt event loop, which is what lets the controller and the port deliver
        // their signals in this single-threaded test.
        if (!finished.wait(kTransferTimeoutMs)) {
            return std::nullopt;
        }
        // The first argument of the first finished emission, taken out of its QVariant.
        return finished.at(0).at(0).value<LinkOutcome>();
    }

    // The model the controller reads into and writes from. Tests compare its radioImage before and
    // after a transfer.
    RadioModel model = test::StartedModel();
    RadioImage radioMemory;
    LinkKind kind = LinkKind::kClone;
    std::unique_ptr<PtyEmulator> emulator;
    std::unique_ptr<QtSerialPort> port;
    // Declared after port, so it is destroyed before the port it refers to.
    std::unique_ptr<LinkController> controller;
    // Replaced by the full text on every statusLogChanged, so it holds the latest complete log.
    QString log;
    // Question texts in the order they were asked.
    QStringList questions;
    LinkAnswer answer = LinkAnswer::kCancel;  // to every question
    QStringList exclamations;
    QStringList messages;
    // Counts readCompleted emissions: the tests expect 1 after a good read and 0 when the radio
    // vanishes.
    int readCompleted = 0;

private:
    // Every handler captures this, which is sound because the rig owns the controller that emits
    // the signals.
    void Connect() {
        controller = std::make_unique<LinkController>(model, *port, kind);
        QObject::connect(controller.get(), &LinkController::statusLogChanged,
                         [this](const QString& text) { log = text; });
        QObject::connect(controller.get(), &LinkController::questionAsked,
                         [this](LinkQuestion, const QString& question) {
                             questions << question;
                             // Answered at once from inside the signal handler with the rig's
                             // answer, so a question never waits on the event loop.
                             controller->answer(answer);
                         });
        QObject::connect(controller.get(), &LinkController::messageShown,
                         [this](const QString& text, MessageIcon icon) {
                             (icon == MessageIcon::kExclamation ? exclamations : messages) << text;
                         });
        QObject::connect(controller.get(), &LinkController::readCompleted,
                         [this] { ++readCompleted; });
    }
};

// Inclusive range. The ASSERT inside a void helper returns only from the helper, so the first
// differing record stops this check but the calling test goes on.
void ExpectRecordsEqual(const RadioImage& actual, const RadioImage& expected, int first,
                        int last) {
    for (int r = first; r <= last; ++r) {
        ASSERT_TRUE(std::ranges::equal(actual.Record(r), expected.Record(r))) << "record " << r;
    }
}

TEST(ClonePtyTest, ReadsTheEmulatedRadio) {
    PtyRig rig(EmulatorOptions{});
    const RadioImage before = rig.model.radioImage;
    // Run returns an optional, so a timeout (nullopt) also fails this comparison.
    ASSERT_EQ(rig.Run(TransferMode::kRead), LinkOutcome::kCompleted);
    // Records 0-231 must come from the radio and 232-511 must keep the model's old bytes, which
    // pins the clone read to records 0-231.
    ExpectRecordsEqual(rig.model.radioImage, rig.radioMemory, 0, 231);
    ExpectRecordsEqual(rig.model.radioImage, before, 232, 511);
    EXPECT_EQ(rig.readCompleted, 1);
    EXPECT_TRUE(rig.log.endsWith(QStringLiteral("Reading completed!\nPort Closed.\n")));
    EXPECT_TRUE(rig.questions.isEmpty());
    EXPECT_FALSE(rig.port->IsOpen());
    // One transfer is one session on the emulator.
    EXPECT_EQ(rig.emulator->Stats().sessions, 1);
}

TEST(ClonePtyTest, WritesTheEmulatedRadioButNotItsBandLimits) {
    PtyRig rig(EmulatorOptions{});
    // A pattern other than the radio's 0x33, so it shows which records the write replaced.
    rig.model.radioImage = PatternImage(0x77);
    ASSERT_EQ(rig.Run(TransferMode::kWrite), LinkOutcome::kCompleted);
    rig.emulator->Stop();
    const RadioImage written = rig.emulator->Memory();
    ExpectRecordsEqual(written, rig.model.radioImage, 0, 207);
    // Records 208-209 and 232-255 keep the radio's bytes, so the write skips those two records and
    // stops after 231.
    ExpectRecordsEqual(written, rig.radioMemory, 208, 209);
    ExpectRecordsEqual(written, rig.model.radioImage, 210, 231);
    ExpectRecordsEqual(written, rig.radioMemory, 232, 255);
    EXPECT_EQ(written.At(130, 12) & 0x20, 0x20);
    EXPECT_TRUE(rig.log.endsWith(QStringLiteral("Writing completed!\nPort Closed.\n")));
}

TEST(ClonePtyTest, EchoingCableStillReads) {
    PtyRig rig({EmulatorMode::kClone, {Kind::kEcho, 0}});
    ASSERT_EQ(rig.Run(TransferMode::kRead), LinkOutcome::kCompleted);
    ExpectRecordsEqual(rig.model.radioImage, rig.radioMemory, 0, 231);
}

// A fresh rig per fault gives each case its own emulator and session count. Each fault must lead
// to exactly one Retry-or-Cancel question; the rig's kCancel answer ends the transfer as
// kCancelled and leaves the model's image as it was.
TEST(ClonePtyTest, FaultyRadiosEndInRetryOrCancelAndLeaveTheImage) {
    for (const EmulatorFault fault : {EmulatorFault{Kind::kSilent, 0},
                                      EmulatorFault{Kind::kShortHandshake, 0},
                                      EmulatorFault{Kind::kNak, 0},
                                      EmulatorFault{Kind::kDropAt, 10}}) {
        // Labels any failure with the fault kind's numeric value.
        SCOPED_TRACE(static_cast<int>(fault.kind));
        PtyRig rig({EmulatorMode::kClone, fault});
        const RadioImage before = rig.model.radioImage;
        ASSERT_EQ(rig.Run(TransferMode::kRead), LinkOutcome::kCancelled);
        EXPECT_EQ(rig.questions, QStringList{QStringLiteral("Check Connection. Retry or Cancel?")});
        EXPECT_TRUE(rig.log.endsWith(
            QStringLiteral("ERROR:Timeout while waiting for data blocks.\nPort Closed.\n")));
        EXPECT_EQ(rig.model.radioImage, before);
        // The cancel's end byte reached the radio and ended its session.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.emulator->serving(); }, 5000));
        EXPECT_EQ(rig.emulator->Stats().sessions, 1);
    }
}

TEST(TuningPtyTest, ReadsAndWritesTheTuningRecords) {
    PtyRig rig({EmulatorMode::kTuning, {}, false, true});
    const RadioImage before = rig.model.radioImage;
    // A tuning read takes records 240-252 and byte 6 of record 208 from the radio; every other
    // record keeps the model's bytes.
    ASSERT_EQ(rig.Run(TransferMode::kRead), LinkOutcome::kCompleted);
    ExpectRecordsEqual(rig.model.radioImage, rig.radioMemory, 240, 252);
    ExpectRecordsEqual(rig.model.radioImage, before, 253, 511);
    ExpectRecordsEqual(rig.model.radioImage, before, 0, 207);
    EXPECT_EQ(rig.model.radioImage.At(208, 6), rig.radioMemory.At(208, 6));
    EXPECT_EQ(rig.readCompleted, 1);
    EXPECT_EQ(rig.messages, QStringList{QStringLiteral("Reading completed!")});

    // Written back changed, after the radio's identification is taken over; the same emulated
    // radio (serving session after session) then answers a clone read too.
    rig.model.radioImage.SetRecord(208, rig.radioMemory.Record(208));
    // A marker byte in the last tuning record, so the write can be seen landing in the emulator's
    // memory.
    rig.model.radioImage.Set(252, 15, 0x5C);
    ASSERT_EQ(rig.Run(TransferMode::kWrite), LinkOutcome::kCompleted);
    // The write asks nothing, unlike the next test, where it asks whether to go on.
    EXPECT_TRUE(rig.questions.isEmpty());
    EXPECT_EQ(rig.emulator->Memory().At(252, 15), 0x5C);
    EXPECT_FALSE(rig.port->IsOpen());

    // The same port object is reused. The new controller has none of the rig's handlers, so the
    // rig's lists and counters do not see this clone read.
    rig.emulator->SetMode(EmulatorMode::kClone);
    LinkController clone(rig.model, *rig.port, LinkKind::kClone);
    QSignalSpy finished(&clone, &LinkController::finished);
    clone.startRead();
    ASSERT_TRUE(finished.wait(kTransferTimeoutMs));
    EXPECT_EQ(finished.at(0).at(0).value<LinkOutcome>(), LinkOutcome::kCompleted);
    // Three sessions: tuning read, tuning write, clone read.
    EXPECT_EQ(rig.emulator->Stats().sessions, 3);
}

TEST(TuningPtyTest, ChangedFrequencyRangeIsAskedAboutAndCancelWritesNothing) {
    PtyRig rig({EmulatorMode::kTuning, {Kind::kGarbageIdentification, 0}});
    // Changes a byte inside the tuning records, so the model differs from the radio's range.
    rig.model.radioImage.Set(245, 0, 0x11);
    // The rig answers the question with kCancel, so the write ends cancelled and the emulator's
    // memory stays the radio's.
    ASSERT_EQ(rig.Run(TransferMode::kWrite), LinkOutcome::kCancelled);
    EXPECT_EQ(rig.questions, QStringList{QStringLiteral("FrequencyRange has been changed!Go on?")});
    // Asserted first because the next line dereferences the error.
    ASSERT_TRUE(rig.controller->Link().error());
    EXPECT_EQ(rig.controller->Link().error()->kind, TransferErrorKind::kRangeChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rig.emulator->serving(); }, 5000));
    EXPECT_EQ(rig.emulator->Memory(), rig.radioMemory);
}

TEST(ClonePtyTest, RadioThatVanishesIsReportedOnceAndTheTransferEnds) {
    PtyRig rig(EmulatorOptions{});
    QSignalSpy finished(rig.controller.get(), &LinkController::finished);
    QSignalSpy progress(rig.controller.get(), &LinkController::progressChanged);
    rig.controller->startRead();
    // More than 10 progress signals puts the read partway through before the radio side goes away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.count() > 10; }, kTransferTimeoutMs));
    rig.emulator.reset();  // the other side of the terminal closes
    ASSERT_TRUE(finished.wait(kTransferTimeoutMs));
    EXPECT_EQ(finished.at(0).at(0).value<LinkOutcome>(), LinkOutcome::kCancelled);
    // The loss gives one question and one ERROR line, not one per failed block.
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
    // A path that does not exist.
    PtyRig rig(QStringLiteral("/dev/rqm47-no-such-port"));
    // Open fails, so the outcome is kPortFailed. The message comes as one exclamation starting
    // with the path and holding the system's error text, and the log stays empty.
    ASSERT_EQ(rig.Run(TransferMode::kRead), LinkOutcome::kPortFailed);
    ASSERT_EQ(rig.exclamations.size(), 1);
    EXPECT_TRUE(rig.exclamations[0].startsWith(QStringLiteral("/dev/rqm47-no-such-port: ")));
    EXPECT_TRUE(rig.exclamations[0].contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
        << rig.exclamations[0].toStdString();
    EXPECT_TRUE(rig.log.isEmpty());
}

TEST(ClonePtyTest, PortDeletedBeforeItsControllerIsLeftAlone) {
    RadioModel model = test::StartedModel();
    auto port = std::make_unique<QtSerialPort>(QStringLiteral("/dev/rqm47-no-such-port"));
    auto controller = std::make_unique<LinkController>(model, *port, LinkKind::kClone);
    // The test expects startRead to still finish with kPortFailed after the port object is gone.
    port.reset();  // as when both are children of a window that is being deleted
    QSignalSpy finished(controller.get(), &LinkController::finished);
    controller->startRead();
    ASSERT_TRUE(finished.wait(kTransferTimeoutMs));
    EXPECT_EQ(finished.at(0).at(0).value<LinkOutcome>(), LinkOutcome::kPortFailed);
    // Destroying the controller inside the test makes its teardown, with the port gone, part of
    // what is checked.
    controller.reset();
}

// Worked from the cases: "1"-"4" and "COM1"-"COM4" (any case) map to /dev/ttyS0-3, so "COM4" gives
// /dev/ttyS3. "5" and "COM5" fall through to /dev/ plus the name, bare names get /dev/, and paths
// are kept. Off Linux the test checks nothing.
TEST(PortNamesTest, StandardNumbersDevicePathsAndBareNames) {
#if defined(Q_OS_LINUX)
    const struct {
        const char* given;
        const char* device;
    } cases[] = {
        {"1", "/dev/ttyS0"},      {"4", "/dev/ttyS3"},          {"com2", "/dev/ttyS1"},
        {"COM4", "/dev/ttyS3"},   {"5", "/dev/5"},              {"null", "/dev/null"},
        {"ttyUSB0", "/dev/ttyUSB0"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"./file.bin", "./file.bin"},
        {"COM5", "/dev/COM5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolvePortName(QString::fromLatin1(c.given)), QString::fromLatin1(c.device))
            << c.given;
    }
#endif
}

TEST(PortNamesTest, RefusedPortTellsBusyFromNoPermissionAndAdvisesOnlyAUsefulGroup) {
    // The POSIX character-device type bits of st_mode (S_IFCHR).
    constexpr unsigned kCharDevice = 0020000;
    const QString denied = QStringLiteral("Permission denied");
    const struct {
        const char* what;
        DeviceAccess access;
        const char* expected;
    } cases[] = {
        {"may read and write: a lock or another program",
         {true, false, false, kCharDevice | 0660, "root", "dialout"},
         "in use by another program"},
        {"group may read and write",
         {false, false, false, kCharDevice | 0660, "root", "dialout"},
         "Permission denied (the device belongs to the group 'dialout'; to use it, join that "
         "group (sudo usermod -aG dialout $USER) and log in again)"},
        {"group root",
         {false, false, true, kCharDevice | 0660, "root", "root"},
         "Permission denied (the device is owned by root, group root, with mode crw-rw----; ask "
         "its owner or the administrator for read and write access)"},
        {"group may only write",
         {false, false, false, kCharDevice | 0620, "ann", "tty"},
         "Permission denied (the device is owned by ann, group tty, with mode crw--w----; ask "
         "its owner or the administrator for read and write access)"},
        {"already in the group",
         {false, true, false, kCharDevice | 0660, "root", "dialout"},
         "Permission denied (the device is owned by root, group dialout, with mode crw-rw----; "
         "ask its owner or the administrator for read and write access)"},
    };
    // From the cases, a device that may be read and written is reported as in use. The usermod
    // advice appears only for a group other than root that has read and write in the mode and that
    // the user is not yet in; every other refusal gets the owner, group and mode text instead.
    for (const auto& c : cases) {
        EXPECT_EQ(RefusedPortText(denied, c.access), QString::fromUtf8(c.expected)) << c.what;
    }
    // ls-style mode text: the type letter comes from the POSIX type bits (0100000 regular file,
    // 0040000 directory), then three permission triples.
    EXPECT_EQ(ModeText(0100644), QStringLiteral("-rw-r--r--"));
    EXPECT_EQ(ModeText(0040755), QStringLiteral("drwxr-xr-x"));
}

#if defined(Q_OS_LINUX)
TEST(PortNamesTest, DeviceAccessNamesOwnerGroupAndMode) {
    // A file this process just created, so it is readable and writable, its group is the effective
    // group and its mode text starts with '-'.
    QTemporaryFile device;
    ASSERT_TRUE(device.open());
    const auto access = DeviceAccessOf(device.fileName());
    ASSERT_TRUE(access.has_value());
    EXPECT_TRUE(access->mayReadWrite);
    EXPECT_TRUE(access->inGroup);
    const group* own = getgrgid(getegid());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(access->group, QString::fromLocal8Bit(own->gr_name));
    EXPECT_EQ(ModeText(access->mode).left(1), QStringLiteral("-"));
    // A missing path gives no access data at all.
    EXPECT_FALSE(DeviceAccessOf(QStringLiteral("/dev/rqm47-no-such-port")).has_value());
}

TEST(QtSerialPortTest, RefusesWhatIsNotASerialPortAndTellsAPortInUse) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // A regular file and /dev/null both open as files but are refused with "not a serial port",
    // and are left closed.
    for (const QString& device : {file.fileName(), QStringLiteral("/dev/null")}) {
        QtSerialPort port(device);
        EXPECT_EQ(port.Open(), std::optional<std::string>((device + ": not a serial port").toStdString()));
        EXPECT_FALSE(port.IsOpen());
    }

    PtyEmulator emulator(PatternImage(1), EmulatorOptions{});
    // Open returns an error text only on failure, so false means it opened.
    ASSERT_FALSE(emulator.Open());
    const QString device = QString::fromStdString(emulator.portName());
    QtSerialPort first(device);
    QtSerialPort second(device);
    ASSERT_FALSE(first.Open());
    // While the first port holds the pseudo-terminal, a second open of the same device is refused
    // as in use.
    EXPECT_EQ(second.Open(), std::optional<std::string>((device + ": in use by another program").toStdString()));
}
#endif

}  // namespace
}  // namespace rqm47

int main(int argc, char** argv) {
    // Constructed before any test runs, because QSignalSpy::wait and QTest::qWaitFor need an
    // application's event loop.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
