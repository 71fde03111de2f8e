/*
 * Checks the tuning link against a simulated radio in tuning mode. A read takes records 240 to 252
 * one at a time and, from record 208, only byte 6. A write sends those thirteen records, without
 * an acknowledge between them, and never writes record 208. Helpers build the exact request and
 * write frames, and a changing peer wraps the radio so that one chosen reply can be altered. The
 * tests cover exact frames and timing, the range-changed question, repeats after a NAK, a surplus
 * reply byte, timeouts with a retry, closing part-way, and a port that fails to open.
 */
#include "transfer/tuning_link.h"

#include <gtest/gtest.h>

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
const ByteVector kAckFrame{0x06};
const ByteVector kEnd{0x45};

// Each tuning record is requested on its own: high byte 0x0F, low byte (record − 240) × 16, length
// 0x10. For example, record 245 gives 0x0F50, which is 245 × 16.
ByteVector RecordRequest(int record) {
    return {0x52, 0x0F, static_cast<std::uint8_t>((record - 240) * 16), 0x10};
}

// The same four-byte header with the record's 16 bytes after it.
ByteVector RecordWrite(const RadioImage& image, int record) {
    ByteVector frame{0x57, 0x0F, static_cast<std::uint8_t>((record - 240) * 16), 0x10};
    const auto bytes = image.Record(record);
    frame.insert(frame.end(), bytes.begin(), bytes.end());
    return frame;
}

bool SameRecord(const RadioImage& a, const RadioImage& b, int record) {
    return std::ranges::equal(a.Record(record), b.Record(record));
}

class TuningLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        actions.Attach(&link);
        // Unlike the clone fixture, every test starts with the radio in place.
        UseRadio();
    }

    void UseRadio(EmulatorFault fault = {}) {
        radio.emplace(PatternImage(0x5A), EmulatorMode::kTuning, fault);
        peer = ScriptedSerialPeer::Radio(*radio);
    }

    // The radio, except that the reply to frame `index` gets `extra` appended (or is replaced
    // by it when `replace`).
    void UseRadioChanging(int index, ByteVector extra, bool replace = false) {
        // i is the index of the frame being answered. The lambda copies index, extra and replace,
        // but reaches the radio through this, so it follows later calls to UseRadio.
        peer = ScriptedSerialPeer([this, index, extra, replace](const ByteVector& frame, int i) {
            ByteVector reply = radio->Receive(frame);
            if (i == index) {
                if (replace) {
                    reply.clear();
                }
                reply.insert(reply.end(), extra.begin(), extra.end());
            }
            return reply;
        });
    }

    RadioModel model = StartedModel();
    FakeClock clock;
    std::optional<RadioEmulator> radio;
    ScriptedSerialPeer peer;
    FakeLinkActions actions{clock, peer};
    TuningLink link{model, actions};
};

// Each record request is followed by an acknowledge frame, and a read ends with one end byte, not
// two: 3 + 26 + 1 = 30 frames.
std::vector<ByteVector> ExpectedReadFrames() {
    std::vector<ByteVector> frames{kHandshakeBytes, {0x02}, kAckFrame};
    for (int record = 240; record <= 252; ++record) {
        frames.push_back(RecordRequest(record));
        frames.push_back(kAckFrame);
    }
    frames.push_back(kEnd);
    return frames;
}

TEST_F(TuningLinkTest, ReadSendsTheExactFramesAndTakesRecords240To252AndByte6Of208) {
    const RadioImage before = model.radioImage;
    link.StartRead();
    ASSERT_TRUE(actions.RunToEnd());

    EXPECT_EQ(peer.frames, ExpectedReadFrames());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_FALSE(link.error());
    for (int r = 0; r < kRecordCount; ++r) {
        const bool fromRadio = r >= 240 && r <= 252;
        // Record 208 is checked byte by byte below instead.
        ASSERT_TRUE(SameRecord(model.radioImage, fromRadio ? radio->memory() : before, r) ||
                    r == 208)
            << "record " << r;
    }
    for (int b = 0; b < 16; ++b) {
        const RadioImage& source = b == 6 ? radio->memory() : before;
        EXPECT_EQ(model.radioImage.At(208, b), source.At(208, b)) << "byte " << b;
    }
    // Without this check, the byte-6 comparison would pass even if nothing were copied.
    EXPECT_NE(radio->memory().At(208, 6), before.At(208, 6));  // the byte did change
    EXPECT_EQ(actions.readCompletedCount, 1);
    // Unlike the clone transfer, the tuning link shows its message with the information icon.
    EXPECT_EQ(actions.messages, (std::vector<std::pair<std::string, MessageIcon>>{
                                    {"Reading completed!", MessageIcon::kInformation}}));
    EXPECT_FALSE(actions.portOpen);
    EXPECT_TRUE(radio->sessionEnded());
    std::string log = "Opening Port...\nTransfering data blocks...\n";
    for (int percent = 0; percent <= 100; percent += 10) {
        log += "Completion percentage: " + std::to_string(percent) + "%\n";
    }
    EXPECT_EQ(actions.shownLog, log + "Reading completed!\nPort Closed.\n");

    // Each reply is read 20 ms after it is complete and the next frame goes 1 ms later; no
    // pause after a send.
    const auto& t = actions.sendTimes;
    EXPECT_EQ(t[0], 1);
    // The handshake's 7 bytes plus a 2-byte reply.
    EXPECT_EQ(t[1] - t[0], ScriptedSerialPeer::WireMs(7 + 2) + 20 + 1);
    // The 0x02 frame plus a 16-byte identification reply.
    EXPECT_EQ(t[2] - t[1], ScriptedSerialPeer::WireMs(1 + 16) + 20 + 1);
    // The acknowledge plus a one-byte reply.
    EXPECT_EQ(t[3] - t[2], ScriptedSerialPeer::WireMs(1 + 1) + 20 + 1);
    // A 4-byte request plus a 20-byte reply, which is a 4-byte header and one record.
    EXPECT_EQ(t[4] - t[3], ScriptedSerialPeer::WireMs(4 + 20) + 20 + 1);
}

TEST_F(TuningLinkTest, WriteSendsThirteenRecordFramesAndNeverRecord208) {
    model.radioImage = PatternImage(0xA5);
    // If record 208 differed from the radio's, the write would stop to ask a question first.
    for (int b = 0; b < 16; ++b) {  // the radio's identification matches the image
        model.radioImage.Set(208, b, radio->memory().At(208, b));
    }
    link.StartWrite();
    ASSERT_TRUE(actions.RunToEnd());

    // After the three opening frames, the write frames follow one another with no acknowledge
    // frame between them.
    std::vector<ByteVector> expected{kHandshakeBytes, {0x02}, kAckFrame};
    for (int record = 240; record <= 252; ++record) {
        expected.push_back(RecordWrite(model.radioImage, record));
    }
    expected.push_back(kEnd);
    EXPECT_EQ(peer.frames, expected);
    EXPECT_TRUE(actions.questions.empty());
    const RadioImage original = PatternImage(0x5A);
    for (int r = 0; r < 256; ++r) {
        const bool written = r >= 240 && r <= 252;
        ASSERT_TRUE(SameRecord(radio->memory(), written ? model.radioImage : original, r))
            << "record " << r;
    }
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_EQ(actions.readCompletedCount, 0);
    EXPECT_EQ(actions.messages, (std::vector<std::pair<std::string, MessageIcon>>{
                                    {"Writing completed!", MessageIcon::kInformation}}));
    EXPECT_EQ(actions.progressValues.back(), 100);
}

TEST_F(TuningLinkTest, WriteAsksWhenTheFrequencyRangeDiffers) {
    for (const LinkAnswer answer : {LinkAnswer::kProceed, LinkAnswer::kCancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        RadioModel localModel = StartedModel();
        // Only record 240 is changed, and record 208 is not matched to the radio; the write raises
        // the range question.
        localModel.radioImage.Set(240, 0, 0x42);
        FakeClock localClock;
        RadioEmulator localRadio(PatternImage(0x5A), EmulatorMode::kTuning);
        ScriptedSerialPeer localPeer = ScriptedSerialPeer::Radio(localRadio);
        FakeLinkActions localActions(localClock, localPeer);
        TuningLink localLink(localModel, localActions);
        localActions.Attach(&localLink);
        localActions.answers = {answer};

        localLink.StartWrite();
        ASSERT_TRUE(localActions.RunToEnd());
        EXPECT_EQ(localActions.questionKinds,
                  std::vector<LinkQuestion>{LinkQuestion::kFrequencyRangeChanged});
        EXPECT_EQ(localActions.questions,
                  std::vector<std::string>{"FrequencyRange has been changed!Go on?"});
        if (answer == LinkAnswer::kProceed) {
            EXPECT_EQ(localPeer.frames.size(), 3u + 13u + 1u);
            EXPECT_EQ(localActions.outcome, LinkOutcome::kCompleted);
            EXPECT_EQ(localRadio.memory().At(240, 0), 0x42);
        } else {
            // Ended quietly: no record went over, the radio got its end byte.
            EXPECT_EQ(localPeer.frames,
                      (std::vector<ByteVector>{kHandshakeBytes, {0x02}, kEnd}));
            EXPECT_EQ(localActions.outcome, LinkOutcome::kCancelled);
            ASSERT_TRUE(localLink.error());
            EXPECT_EQ(localLink.error()->kind, TransferErrorKind::kRangeChanged);
            EXPECT_TRUE(localActions.messages.empty());
            EXPECT_NE(localRadio.memory().At(240, 0), 0x42);
        }
    }
}

TEST_F(TuningLinkTest, WrongAcknowledgeRepeatsTheFrame) {
    // The acknowledge after record 241 is answered with a NAK once; a write frame too.
    UseRadioChanging(3 + 2 * 1 + 1, {0x15}, true);
    link.StartRead();
    ASSERT_TRUE(actions.RunToEnd());
    std::vector<ByteVector> expected = ExpectedReadFrames();
    // The acknowledge is sent a second time, just after the one that got the NAK.
    expected.insert(expected.begin() + 3 + 2 * 1 + 1, kAckFrame);
    EXPECT_EQ(peer.frames, expected);
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_TRUE(SameRecord(model.radioImage, radio->memory(), 252));

    actions.outcome.reset();
    peer.frames.clear();
    radio->StartSession();
    model.radioImage.Set(245, 3, 0x99);
    // Copying the radio's record 208 keeps the write from asking a question.
    model.radioImage.SetRecord(208, radio->memory().Record(208));
    // Frame 8 is the fifth write after the three opening frames, so it carries record 245.
    UseRadioChanging(3 + 5, {0x15}, true);  // the frame writing record 245
    link.StartWrite();
    ASSERT_TRUE(actions.RunToEnd());
    ASSERT_EQ(peer.frames.size(), 3u + 14u + 1u);
    // The frame that got the NAK is sent again unchanged.
    EXPECT_EQ(peer.frames[3 + 5], peer.frames[3 + 6]);
    EXPECT_EQ(peer.frames[3 + 5], RecordWrite(model.radioImage, 245));
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_EQ(radio->memory().At(245, 3), 0x99);
}

TEST_F(TuningLinkTest, EndlessWrongAcknowledgesEndInRetryOrCancel) {
    // Every frame gets a NAK with a trailing byte.
    peer = ScriptedSerialPeer([](const ByteVector&, int) { return ByteVector{0x15, 0x00}; });
    link.StartRead();
    ASSERT_TRUE(actions.RunToEnd());
    // The handshake goes out once plus kMaxRepeats more times, then the cancel sends one end byte.
    ASSERT_EQ(peer.frames.size(), 1u + TuningLink::kMaxRepeats + 1u);
    for (std::size_t i = 0; i + 1 < peer.frames.size(); ++i) {
        EXPECT_EQ(peer.frames[i], kHandshakeBytes);
    }
    EXPECT_EQ(peer.frames.back(), kEnd);  // the cancel's end byte
    // No answers are queued, and the single end byte below shows that the link cancelled.
    EXPECT_EQ(actions.questionKinds, std::vector<LinkQuestion>{LinkQuestion::kCheckConnection});
    ASSERT_TRUE(link.error());
    EXPECT_EQ(link.error()->kind, TransferErrorKind::kWrongReply);
}

TEST_F(TuningLinkTest, SurplusByteIsTakenAsTheStartOfTheNextReply) {
    // Two bytes for the one-byte acknowledge of the identification: the second is read first
    // with the reply for record 240, which then comes out one byte late.
    UseRadioChanging(2, {0x06});
    link.StartRead();
    ASSERT_TRUE(actions.RunToEnd());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_EQ(peer.frames[3], RecordRequest(240));
    const auto stored = model.radioImage.Record(240);
    const auto sent = radio->memory().Record(240);
    // The reply was read one byte late, so the record starts with the reply header's last byte,
    // 0x10.
    EXPECT_EQ(stored[0], 0x10);  // the last header byte of the reply
    // The rest of the stored record is the radio's record shifted right by one byte.
    EXPECT_TRUE(std::equal(sent.begin(), sent.end() - 1, stored.begin() + 1));
    // The record's last byte is then read where an acknowledge is due, so the acknowledge
    // goes out again.
    EXPECT_EQ(peer.frames[4], kAckFrame);
    EXPECT_EQ(peer.frames[5], kAckFrame);
}

TEST_F(TuningLinkTest, TimeoutAsksAndRetryStartsOverFromTheHandshake) {
    bool silentOnce = true;
    // Only the first handshake goes unanswered.
    peer = ScriptedSerialPeer([&](const ByteVector& frame, int) {
        if (silentOnce) {
            silentOnce = false;
            return ByteVector{};
        }
        return radio->Receive(frame);
    });
    actions.answers = {LinkAnswer::kProceed};
    link.StartRead();
    ASSERT_TRUE(actions.RunToEnd());

    EXPECT_EQ(actions.questions, std::vector<std::string>{"Check Connection. Retry or Cancel?"});
    // The question comes at the 800 ms timeout after the send at 1 ms.
    EXPECT_EQ(actions.questionTimes, std::vector<long>{1 + 800});
    EXPECT_EQ(peer.frames[0], kHandshakeBytes);
    std::vector<ByteVector> expected = ExpectedReadFrames();
    // A retry starts over from the handshake, so a full normal read follows the unanswered one.
    expected.insert(expected.begin(), kHandshakeBytes);
    EXPECT_EQ(peer.frames, expected);
    EXPECT_EQ(actions.outcome, LinkOutcome::kCompleted);
    EXPECT_FALSE(link.error());
    EXPECT_TRUE(SameRecord(model.radioImage, radio->memory(), 246));
}

TEST_F(TuningLinkTest, FailedOrClosedReadLeavesTheImageAsItWas) {
    // The radio stops answering at the request for record 246; Cancel.
    UseRadio({Kind::kDropAt, 3 + 2 * 6 + 1});
    const RadioImage before = model.radioImage;
    link.StartRead();
    ASSERT_TRUE(actions.RunToEnd());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCancelled);
    ASSERT_TRUE(link.error());
    EXPECT_EQ(link.error()->kind, TransferErrorKind::kNoReply);
    EXPECT_EQ(peer.frames.back(), kEnd);
    EXPECT_EQ(model.radioImage, before);
    EXPECT_EQ(actions.readCompletedCount, 0);
    EXPECT_FALSE(actions.portOpen);

    // Closed by its caller half-way: the same.
    UseRadio();
    actions.outcome.reset();
    peer.frames.clear();
    link.StartRead();
    ASSERT_TRUE(clock.RunUntil([&] { return peer.frames.size() == 12; }, 60'000));
    // Unlike the clone transfer during its blocks, the tuning link closes at once when asked and
    // returns true; it still sends its end byte.
    EXPECT_TRUE(link.RequestClose());
    EXPECT_EQ(actions.outcome, LinkOutcome::kCancelled);
    // A close asked for by the caller is not an error.
    EXPECT_FALSE(link.error());
    EXPECT_EQ(peer.frames.back(), kEnd);
    EXPECT_EQ(model.radioImage, before);
    EXPECT_FALSE(link.running());
}

TEST_F(TuningLinkTest, PortThatCannotOpenSendsNothing) {
    actions.openFailure = "/dev/ttyS0: Permission denied";
    // A port that fails to open ends StartWrite at once, before any frame.
    link.StartWrite();
    EXPECT_EQ(actions.outcome, LinkOutcome::kPortFailed);
    ASSERT_TRUE(link.error());
    EXPECT_EQ(link.error()->kind, TransferErrorKind::kPortUnavailable);
    EXPECT_TRUE(peer.frames.empty());
    EXPECT_EQ(actions.messages, (std::vector<std::pair<std::string, MessageIcon>>{
                                    {"/dev/ttyS0: Permission denied", MessageIcon::kExclamation}}));
}

}  // namespace
}  // namespace rqm47
