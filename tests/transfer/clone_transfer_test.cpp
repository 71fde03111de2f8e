/*
 * Drives the clone transfer against a simulated radio behind a scripted serial peer on a fake
 * clock, and checks the exact frames sent, the records copied, the progress, log and panel output,
 * the send timing and the outcome. Each fixture test starts a read or write, runs the fake clock
 * until the link ends, then compares the peer's recorded frames and the fake actions' records with
 * values worked out by hand. A read requests records 0 to 231 in blocks of four. A write sends the
 * same blocks but leaves out records 208 and 209. Failure cases cover a bad handshake, a retry, a
 * dropped reply, a port that fails, and closing part-way.
 */
#include "transfer/clone_transfer.h"

#include <gtest/gtest.h>

#include "model/catalogue.h"
#include "support/serial_fakes.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

using test::FakeClock;
using test::FakeLinkActions;
using test::PatternImage;
using test::ScriptedSerialPeer;
using test::StartedModel;
using Kind = EmulatorFault::Kind;

const ByteVector kHandshakeBytes{'D', 'O', 'D', '7', '3', '0', '5'};
const ByteVector kEnd{0x45};

class CloneTransferTest : public ::testing::Test {
protected:
    // The fake actions must know the transfer so they can feed it arrivals, timer ticks and
    // answers.
    void SetUp() override { actions.Attach(&transfer); }

    void UseRadio(EmulatorFault fault = {}) {
        // Each test gets a fresh emulator in clone mode filled with a known pattern, so any copied
        // record can be told apart from the model's own.
        radio.emplace(PatternImage(0x5A), EmulatorMode::kClone, fault);
        // The peer is replaced in place; the actions and transfer built from the fixture then talk
        // to this radio.
        peer = ScriptedSerialPeer::Radio(*radio);
    }

    // Frames after the first `skip`.
    std::vector<ByteVector> FramesFrom(std::size_t skip) const {
        // The cast gives the iterator offset a signed type.
        return {peer.frames.begin() + static_cast<long>(skip), peer.frames.end()};
    }

    // Declaration order matters: the clock and peer must exist before the actions are built from
    // them, and the model and actions before the transfer.
    RadioModel model = StartedModel();
    FakeClock clock;
    std::optional<RadioEmulator> radio;
    ScriptedSerialPeer peer;
    FakeLinkActions actions{clock, peer};
    CloneTransfer transfer{model, actions};
};

// Eleven percentage lines, from 0% to 100% in steps of ten, sit between the opening lines and the
// closing text.
std::string ExpectedLog(std::string_view completion) {
    std::string log = "Opening Port...\nTransfering data blocks...\n";
    for (int percent = 0; percent <= 100; percent += 10) {
        log += "Completion percentage: " + std::to_string(percent) + "%\n";
    }
    return log + std::string(completion) + "\nPort Closed.\n";
}

TEST_F(CloneTransferTest, ReadSendsTheExactFramesAndReplacesRecords0To231) {
    UseRadio();
    const RadioImage before = model.radioImage;
    transfer.StartRead();
    ASSERT_TRUE(actions.RunToEnd());

    // The handshake, then 0x02 and 0x06, then one four-byte request per block of four records;
    // high and low address byte, then length 0x40, which is 64 bytes or four 16-byte records.
    std::vector<ByteVector> expected{kHandshakeBytes, {0x02}, {0x06}};
    for (int record = 0; record <= 228; record += 4) {
        const int address = record * 16;
        expected.push_back({0x52, static_cast<std::uint8_t>(address >> 8),
                            static_cast<std::uint8_t>(address & 0xFF), 0x40});
    }
    expected.push_back(kEnd);  // the end of the exchange
    expected.push_back(kEnd);  // and once more as the controller closes
    EXPECT_EQ(peer.frames, expected);
    // Block 52 starts at record 208: 208 × 16 = 3328 = 0x0D00.
    EXPECT_EQ(peer.frames[3 + 52], (ByteVector{0x52, 0x0D, 0x00, 0x40}));
    // Block 57 is the last, at record 228: 228 × 16 = 3648 = 0x0E40, so records 228 to 231 are the
    // last ones read.
    EXPECT_EQ(peer.frames[3 + 57], (ByteVector{0x52, 0x0E, 0x40, 0x40}));

    for (int r = 0; r < 232; ++r) {
        ASSERT_TRUE(std::ranges::equal(model.radioImage.Record(r), radio->memory().Record(r)))
            << "record " << r;
    }
    // Records from 232 up are never requested, so the read must leave them as they were.
    for (int r = 232; r < kRecordCount; ++r) {
        ASSERT_TRUE(std::ranges::equal(model.radioImage.Record(r), before.Record(r)))
            << "record " << r;
    }
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_FALSE(transfer.error());
    EXPECT_EQ(actions.readCompletedCount, 1);
    EXPECT_EQ(actions.messages,
              (std::vector<std::pair<std::string, MessageIcon>>{
                  {"Reading completed!", MessageIcon::kNone}}));
    EXPECT_FALSE(actions.portOpen);
    // The snapshot was taken as the read started, so the read counts as a change.
    EXPECT_EQ(model.savedImage, before);
    EXPECT_TRUE(IsImageModified(model));
}

TEST_F(CloneTransferTest, ReadReportsProgressLogAndPanelWithTheWireTiming) {
    UseRadio();
    transfer.StartRead();
    ASSERT_TRUE(actions.RunToEnd());

    // The reset value, then one value per block.
    const std::vector<int> expectedProgress{
        0,  0,  2,  4,  5,  7,  9,  11, 12, 14, 16, 18, 19, 21, 23, 25, 26, 28, 30, 32,
        33, 35, 37, 39, 40, 42, 44, 46, 47, 49, 51, 53, 54, 56, 58, 60, 61, 63, 65, 67,
        68, 70, 72, 74, 75, 77, 79, 81, 82, 84, 86, 88, 89, 91, 93, 95, 96, 98, 100};
    EXPECT_EQ(actions.progressValues, expectedProgress);
    // The reset label has two spaces before the 0, unlike the labels that follow.
    EXPECT_EQ(actions.progressLabels.front(), "Completion percentage:  0%");
    // Entry 6 is record 20: 8.77 rounds to 9, and the label shows only whole tens, so it stays 0%.
    // Entry 7 is record 24: 10.5 rounds to even 10, so the label becomes 10%.
    EXPECT_EQ(actions.progressLabels[6], "Completion percentage: 0%");  // 9 is still 0%
    EXPECT_EQ(actions.progressLabels[7], "Completion percentage: 10%");
    EXPECT_EQ(actions.shownLog, ExpectedLog("Reading completed!"));
    EXPECT_EQ(transfer.statusLog(), actions.shownLog);
    EXPECT_EQ(actions.panelTexts.front(), "Transfering...");
    EXPECT_EQ(actions.panelTexts.back(), "Complete.");

    // Send timer 1 ms; each reply is read 20 ms after it is complete, and never earlier than
    // 40 ms after its frame went out (the pause after the send, then the pause before reading).
    const auto& t = actions.sendTimes;
    EXPECT_EQ(t[0], 1);
    // The handshake's 7 bytes plus a 2-byte reply take less than the 40 ms floor, so the floor
    // plus the 1 ms timer sets the gap.
    EXPECT_EQ(t[1] - t[0], 20 + 20 + 1);                                    // 9 bytes: 10 ms
    EXPECT_EQ(t[2] - t[1], ScriptedSerialPeer::WireMs(1 + 32) + 20 + 1);     // identification
    // A block is the 4-byte request plus a 68-byte reply, which is 4 header bytes and 64 data
    // bytes.
    EXPECT_EQ(t[5] - t[4], ScriptedSerialPeer::WireMs(4 + 68) + 20 + 1);     // a block
    // There are 63 frames in all, so t[61] and t[62] are the two end bytes.
    EXPECT_EQ(t[62] - t[61], 200);  // the end byte, then the close 200 ms later
}

TEST_F(CloneTransferTest, WriteSendsTheExactFramesAndNeverTheBandLimitRecords) {
    UseRadio();
    model.radioImage = PatternImage(0xA5);
    // These two bytes of record 130 are set to values the write is expected to replace in the
    // model before sending.
    model.radioImage.Set(130, 12, 0x00);
    model.radioImage.Set(130, 1, 0xFF);
    transfer.StartWrite();
    ASSERT_TRUE(actions.RunToEnd());

    // The write changes the model's own image, and the frames are built from the changed image.
    EXPECT_EQ(model.radioImage.At(130, 12), 0x20);
    EXPECT_EQ(model.radioImage.At(130, 1), 0x3F);

    // The handshake and its two follow-up frames, 58 block frames, and two end bytes.
    ASSERT_EQ(peer.frames.size(), 3u + 58u + 2u);
    EXPECT_EQ(FramesFrom(61), (std::vector<ByteVector>{kEnd, kEnd}));
    for (int block = 0; block < 58; ++block) {
        const int record = block * 4;
        const ByteVector& frame = peer.frames[3 + static_cast<std::size_t>(block)];
        ByteVector expected;
        // The block at record 208 starts 0x20 bytes in (address 0x0D20), with length 0x20, so it
        // carries only records 210 and 211.
        if (record == 208) {
            expected = {0x57, 0x0D, 0x20, 0x20};
            for (int r : {210, 211}) {
                const auto bytes = model.radioImage.Record(r);
                expected.insert(expected.end(), bytes.begin(), bytes.end());
            }
            ASSERT_EQ(frame.size(), 36u);
        } else {
            const int address = record * 16;
            expected = {0x57, static_cast<std::uint8_t>(address >> 8),
                        static_cast<std::uint8_t>(address & 0xFF), 0x40};
            for (int r = record; r < record + 4; ++r) {
                const auto bytes = model.radioImage.Record(r);
                expected.insert(expected.end(), bytes.begin(), bytes.end());
            }
        }
        ASSERT_EQ(frame, expected) << "block at record " << record;
    }

    const RadioImage original = PatternImage(0x5A);
    for (int r = 0; r < 256; ++r) {
        // The radio keeps its own pattern in records 208, 209 and from 232 up.
        const bool written = r < 232 && r != 208 && r != 209;
        const RadioImage& source = written ? model.radioImage : original;
        ASSERT_TRUE(std::ranges::equal(radio->memory().Record(r), source.Record(r)))
            << "record " << r;
    }
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_EQ(actions.readCompletedCount, 0);
    EXPECT_EQ(actions.shownLog, ExpectedLog("Writing completed!"));
    EXPECT_EQ(actions.progressValues.back(), 100);
}

TEST_F(CloneTransferTest, BadHandshakeAsksAndCancelStillSendsTheEndByte) {
    const struct {
        Kind fault;
        // The time, on the fake clock, at which the Retry-or-Cancel question is put.
        long askedAt;  // fake milliseconds
        TransferErrorKind error;
    } cases[] = {
        // One byte of the two awaited: no receive notification, the 800 ms timeout.
        {Kind::kShortHandshake, 1 + 800, TransferErrorKind::kNoReply},
        // A wrong first byte fails as soon as the reply is read.
        {Kind::kNak, 1 + 20 + 20 + 1, TransferErrorKind::kWrongReply},
    };
    // Each case builds its own objects so that no state carries over from the fixture or from the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        RadioModel localModel = StartedModel();
        FakeClock localClock;
        // The fault's second field is zero here; the fault kinds used need no frame index.
        RadioEmulator localRadio(PatternImage(1), EmulatorMode::kClone, {c.fault, 0});
        ScriptedSerialPeer localPeer = ScriptedSerialPeer::Radio(localRadio);
        FakeLinkActions localActions(localClock, localPeer);
        CloneTransfer localTransfer(localModel, localActions);
        localActions.Attach(&localTransfer);
        // No answers are queued, and the expected outcome below is a cancel.
        const RadioImage before = localModel.radioImage;

        localTransfer.StartRead();
        ASSERT_TRUE(localActions.RunToEnd());
        EXPECT_EQ(localActions.questions,
                  std::vector<std::string>{"Check Connection. Retry or Cancel?"});
        EXPECT_EQ(localActions.questionTimes, std::vector<long>{c.askedAt});
        EXPECT_EQ(localPeer.frames, (std::vector<ByteVector>{kHandshakeBytes, kEnd, kEnd}));
        // The cancel's end byte goes out at once, the close's one 200 ms later.
        EXPECT_EQ(localActions.sendTimes[2] - localActions.sendTimes[1], 200);
        EXPECT_EQ(localActions.shownLog,
                  "Opening Port...\nTransfering data blocks...\n"
                  "ERROR:Timeout while waiting for data blocks.\nPort Closed.\n");
        EXPECT_EQ(localActions.panelTexts,
                  (std::vector<std::string>{"Transfering...", "Error!", "Complete."}));
        EXPECT_EQ(localActions.outcome, LinkOutcome::kCancelled);
        ASSERT_TRUE(localTransfer.error());
        EXPECT_EQ(localTransfer.error()->kind, c.error);
        // The reply and timeout failures carry no detail text, unlike the port failures.
        EXPECT_TRUE(localTransfer.error()->detail.empty());
        EXPECT_TRUE(localActions.messages.empty());
        // A failed read must not touch the image.
        EXPECT_EQ(localModel.radioImage, before);
    }
}

TEST_F(CloneTransferTest, ReplyArrivingWhileTheQuestionIsOpenIsIgnored) {
    // Only one reply byte is scripted, so the handshake wait ends in the question.
    peer = ScriptedSerialPeer::Script({{0x06}});
    actions.answers = {LinkAnswer::kCancel};
    transfer.StartRead();
    // Run to the question, then let the missing byte arrive before the answer.
    ASSERT_TRUE(clock.RunUntil([&] { return !actions.questions.empty(); }, 5000));
    // The late byte comes while the question is open; with Cancel as the answer it must not
    // restart the exchange.
    actions.Arrive({0x00});
    ASSERT_TRUE(actions.RunToEnd());
    EXPECT_EQ(peer.frames, (std::vector<ByteVector>{kHandshakeBytes, kEnd, kEnd}));
}

TEST_F(CloneTransferTest, RetryRestartsFromTheHandshakeAndCompletes) {
    UseRadio();
    bool silentOnce = true;
    // The first frame gets no reply, which forces the question; every later frame goes to the
    // radio.
    peer = ScriptedSerialPeer([&](const ByteVector& frame, int) {
        if (silentOnce) {
            silentOnce = false;
            return ByteVector{};
        }
        return radio->Receive(frame);
    });
    actions.answers = {LinkAnswer::kProceed};
    transfer.StartRead();
    ASSERT_TRUE(actions.RunToEnd());

    EXPECT_EQ(actions.questions.size(), 1u);
    EXPECT_EQ(peer.frames[0], kHandshakeBytes);
    EXPECT_EQ(peer.frames[1], kHandshakeBytes);
    // The unanswered handshake, then a full read of 3 + 58 frames, then two end bytes.
    EXPECT_EQ(peer.frames.size(), 1u + 61u + 2u);
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_FALSE(transfer.error());  // the retry cleared the failure
    // The retry starts a fresh log.
    EXPECT_EQ(actions.shownLog, ExpectedLog("Reading completed!"));
    EXPECT_TRUE(std::ranges::equal(model.radioImage.Record(231), radio->memory().Record(231)));
}

TEST_F(CloneTransferTest, EchoingCableStillReadsAndWrites) {
    // The echo fault makes the cable return what was sent ahead of each reply; both directions
    // must still complete.
    UseRadio({Kind::kEcho, 0});
    transfer.StartRead();
    ASSERT_TRUE(actions.RunToEnd());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    for (int r = 0; r < 232; ++r) {
        ASSERT_TRUE(std::ranges::equal(model.radioImage.Record(r), radio->memory().Record(r)))
            << "record " << r;
    }

    model.radioImage.Set(5, 5, 0x42);
    // The outcome is cleared and the radio's session restarted so that the write's own result is
    // checked.
    actions.outcome.reset();
    radio->StartSession();
    transfer.StartWrite();
    ASSERT_TRUE(actions.RunToEnd());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_EQ(radio->memory().At(5, 5), 0x42);
}

TEST_F(CloneTransferTest, FailedReadLeavesImageAndModifiedStateAsTheyWere) {
    // The radio stops answering at frame 30 part-way through the blocks; the default answer then
    // cancels.
    UseRadio({Kind::kDropAt, 30});
    model.radioImage.Set(10, 0, 0x12);  // an unsaved edit
    const RadioImage image = model.radioImage;
    const RadioImage snapshot = model.savedImage;
    transfer.StartRead();
    ASSERT_TRUE(actions.RunToEnd());

    EXPECT_EQ(actions.outcome, LinkOutcome::kCancelled);
    ASSERT_TRUE(transfer.error());
    EXPECT_EQ(transfer.error()->kind, TransferErrorKind::kNoReply);
    // The last progress value is that of the block at record 100.
    EXPECT_EQ(actions.progressValues.back(), ProgressPercent(25 * 4, 0, 228));
    EXPECT_EQ(actions.readCompletedCount, 0);
    EXPECT_EQ(model.radioImage, image);
    // A failed read must keep both the image and the saved snapshot, so the unsaved edit still
    // counts as a change.
    EXPECT_EQ(model.savedImage, snapshot);
    EXPECT_TRUE(IsImageModified(model));
}

TEST_F(CloneTransferTest, PortThatCannotOpenSendsNothing) {
    UseRadio();
    model.radioImage.Set(10, 0, 0x12);
    actions.openFailure = "/dev/ttyS0: Permission denied";
    // A port that fails to open ends StartRead at once; no clock run is needed.
    transfer.StartRead();
    EXPECT_EQ(actions.outcome, LinkOutcome::kPortFailed);
    ASSERT_TRUE(transfer.error());
    EXPECT_EQ(transfer.error()->kind, TransferErrorKind::kPortUnavailable);
    EXPECT_EQ(transfer.error()->detail, "/dev/ttyS0: Permission denied");
    EXPECT_TRUE(peer.frames.empty());
    EXPECT_EQ(actions.messages,
              (std::vector<std::pair<std::string, MessageIcon>>{
                  {"/dev/ttyS0: Permission denied", MessageIcon::kExclamation}}));
    // Only the edit on the line above makes this true, because no transfer began.
    EXPECT_TRUE(IsImageModified(model));  // no snapshot was taken
}

TEST_F(CloneTransferTest, PortLostMidTransferAsksAndClosesWithoutIt) {
    UseRadio();
    transfer.StartWrite();
    // 60,000 fake milliseconds is the limit for reaching the tenth frame.
    ASSERT_TRUE(clock.RunUntil([&] { return peer.frames.size() == 10; }, 60'000));
    // Setting this first means any attempt to reopen fails too, so the cancel can send nothing.
    actions.openFailure = "/dev/ttyUSB0: No such file or directory";  // it stays away
    actions.FailPort("/dev/ttyUSB0: Input/output error");
    ASSERT_TRUE(actions.RunToEnd());

    EXPECT_EQ(actions.questions.size(), 1u);
    // The port's error text is logged just before the usual timeout line.
    EXPECT_NE(actions.shownLog.find("/dev/ttyUSB0: Input/output error\n"
                                    "ERROR:Timeout while waiting for data blocks."),
              std::string::npos);
    EXPECT_EQ(peer.frames.size(), 10u);  // no end byte could go out
    EXPECT_EQ(actions.outcome, LinkOutcome::kCancelled);
    ASSERT_TRUE(transfer.error());
    EXPECT_EQ(transfer.error()->kind, TransferErrorKind::kPortFailed);
    EXPECT_EQ(transfer.error()->detail, "/dev/ttyUSB0: Input/output error");
    EXPECT_EQ(actions.panelTexts.back(), "Complete.");
}

TEST_F(CloneTransferTest, ClosingEndsARunningTransferAndFinishesACompleteOne) {
    UseRadio();
    const RadioImage before = model.radioImage;
    transfer.StartRead();
    // This stops part-way through the blocks.
    ASSERT_TRUE(clock.RunUntil([&] { return peer.frames.size() == 20; }, 60'000));
    // While blocks are still moving, a close request does not end at once: it returns false, and
    // the transfer still sends both end bytes.
    EXPECT_FALSE(transfer.RequestClose());
    ASSERT_TRUE(actions.RunToEnd());
    // The two end bytes follow frame 20 directly.
    EXPECT_EQ(FramesFrom(20), (std::vector<ByteVector>{kEnd, kEnd}));
    EXPECT_EQ(actions.outcome, LinkOutcome::kCancelled);
    EXPECT_FALSE(transfer.error());  // closed by its caller, not failed
    EXPECT_EQ(model.radioImage, before);

    // Closed during the wait after the end byte: the read is complete and is kept.
    actions.outcome.reset();
    peer.frames.clear();
    radio->StartSession();
    transfer.StartRead();
    // The end-wait phase comes after the end byte, while the port close is still pending.
    ASSERT_TRUE(clock.RunUntil([&] { return transfer.phase() == LinkPhase::kEndWait; }, 60'000));
    // Here a close ends things at once with a completed read, so the records read are stored.
    EXPECT_TRUE(transfer.RequestClose());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_EQ(actions.readCompletedCount, 1);
    EXPECT_TRUE(std::ranges::equal(model.radioImage.Record(0), radio->memory().Record(0)));
}

TEST(CloneFramesTest, ProgressRoundsHalvesToEven) {
    // Halves round to even: 12.5 → 12, 37.5 → 38.
    EXPECT_EQ(ProgressPercent(1, 0, 8), 12);   // 12.5
    EXPECT_EQ(ProgressPercent(3, 0, 8), 38);   // 37.5
    EXPECT_EQ(ProgressPercent(4, 0, 228), 2);  // 1.75
    // An empty range counts as finished.
    EXPECT_EQ(ProgressPercent(0, 0, 0), 100);
    // The label shows the value cut down to whole tens; the second argument picks the catalogue
    // text, as the next check shows.
    EXPECT_EQ(ProgressLabel(99, 0), "Completion percentage: 90%");
    EXPECT_EQ(ProgressLabel(100, 1),
              std::string(CatalogueText(TextId::kCompletionPercentage, 1)) + ": 100%");
}

}  // namespace
}  // namespace rqm47
