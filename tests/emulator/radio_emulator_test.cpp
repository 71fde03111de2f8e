/*
 * Drives the emulator frame by frame as programming software would: handshake, identification,
 * acknowledgement, read and write frames, and an end byte. Each test checks both the answers and
 * the memory left behind. Expected answers are built from the records of a PatternImage, so a
 * wrong record or offset shows up as different bytes. Further tests cover the tuning mode's
 * shorter identification, injected faults that change or drop answers, refused frames outside
 * memory with resynchronisation, and parsing fault and mode names.
 */
#include "emulator/radio_emulator.h"

#include <gtest/gtest.h>

#include "support/serial_fakes.h"

namespace rqm47 {
namespace {

using test::PatternImage;
using Kind = EmulatorFault::Kind;

const ByteVector kHandshakeBytes{'D', 'O', 'D', '7', '3', '0', '5'};

// Joins count consecutive records starting at first, in the order Record returns them. For
// example, first 0xE4 with count 4 yields records E4 to E7, the bytes a 64-byte read from E40
// should return.
ByteVector RecordBytes(const RadioImage& image, int first, int count) {
    ByteVector bytes;
    for (int r = first; r < first + count; ++r) {
        const auto record = image.Record(r);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

ByteVector Concat(ByteVector a, const ByteVector& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RadioEmulatorTest, AnswersACloneSession) {
    const RadioImage memory = PatternImage(3);
    RadioEmulator radio(memory, EmulatorMode::kClone);

    // Noise before the handshake is skipped.
    EXPECT_EQ(radio.Receive(Concat({0x00, 'D', 'O'}, kHandshakeBytes)),
              (ByteVector{0x06, kHandshakeTrailer}));
    // In clone mode the identification answer is the two records D0 and D1, 32 bytes.
    EXPECT_EQ(radio.Receive(ByteVector{0x02}), RecordBytes(memory, 0xD0, 2));
    EXPECT_EQ(radio.Receive(ByteVector{0x06}), ByteVector{0x06});
    // A read frame is 0x52, the high and low address bytes, and a length. 0E 40 40 asks for 0x40
    // bytes from E40, and the answer repeats the four header bytes before the data.
    EXPECT_EQ(radio.Receive(ByteVector{0x52, 0x0E, 0x40, 0x40}),
              Concat({0x52, 0x0E, 0x40, 0x40}, RecordBytes(memory, 0xE4, 4)));

    // A write at D20 of 0x20 bytes covers exactly records D2 and D3. The checks on D1 and D4 show
    // that the neighbours stay untouched.
    ByteVector write{0x57, 0x0D, 0x20, 0x20};
    write.resize(4 + 32, 0xAB);
    EXPECT_EQ(radio.Receive(write), ByteVector{0x06});
    EXPECT_EQ(radio.memory().At(0xD2, 0), 0xAB);
    EXPECT_EQ(radio.memory().At(0xD3, 15), 0xAB);
    EXPECT_EQ(radio.memory().At(0xD1, 15), memory.At(0xD1, 15));
    EXPECT_EQ(radio.memory().At(0xD4, 0), memory.At(0xD4, 0));

    // The end byte 0x45 gets no answer. A handshake after it is ignored until StartSession opens a
    // new session.
    EXPECT_TRUE(radio.Receive(ByteVector{0x45}).empty());
    EXPECT_TRUE(radio.sessionEnded());
    EXPECT_TRUE(radio.Receive(kHandshakeBytes).empty());  // nothing until a new session
    radio.StartSession();
    EXPECT_EQ(radio.Receive(kHandshakeBytes).size(), 2u);
    EXPECT_EQ(radio.frameCount(), 7);
}

// In tuning mode identification returns only record D0. A 16-byte read from F00 returns record F0,
// and a 16-byte write at FC0 fills record FC alone.
TEST(RadioEmulatorTest, TuningModeIdentifiesWithOneRecordAndServesRecordFrames) {
    const RadioImage memory = PatternImage(9);
    RadioEmulator radio(memory, EmulatorMode::kTuning);
    radio.Receive(kHandshakeBytes);
    EXPECT_EQ(radio.Receive(ByteVector{0x02}), RecordBytes(memory, 0xD0, 1));
    EXPECT_EQ(radio.Receive(ByteVector{0x52, 0x0F, 0x00, 0x10}),
              Concat({0x52, 0x0F, 0x00, 0x10}, RecordBytes(memory, 0xF0, 1)));
    EXPECT_EQ(radio.Receive(ByteVector{0x06}), ByteVector{0x06});
    ByteVector write{0x57, 0x0F, 0xC0, 0x10};
    write.resize(4 + 16, 0xCD);
    EXPECT_EQ(radio.Receive(write), ByteVector{0x06});
    EXPECT_EQ(radio.memory().At(0xFC, 15), 0xCD);
    EXPECT_EQ(radio.memory().At(0xFD, 0), memory.At(0xFD, 0));

    // The same radio serves a clone session after it is told to.
    radio.Receive(ByteVector{0x45});
    radio.StartSession();
    // The mode is switched between StartSession and the next handshake. Identification then
    // returns two records again.
    radio.SetMode(EmulatorMode::kClone);
    radio.Receive(kHandshakeBytes);
    EXPECT_EQ(radio.Receive(ByteVector{0x02}), RecordBytes(memory, 0xD0, 2));
}

// Every one of the 16 identification bytes must differ from record D0. A reply that only partly
// matched would pass a weaker check.
TEST(RadioEmulatorTest, GarbageIdentificationDiffersInEveryByte) {
    const RadioImage memory = PatternImage(9);
    RadioEmulator radio(memory, EmulatorMode::kTuning, {Kind::kGarbageIdentification, 0});
    radio.Receive(kHandshakeBytes);
    const ByteVector identification = radio.Receive(ByteVector{0x02});
    ASSERT_EQ(identification.size(), 16u);
    for (int b = 0; b < 16; ++b) {
        EXPECT_NE(identification[static_cast<std::size_t>(b)], memory.At(0xD0, b)) << b;
    }
    EXPECT_EQ(ParseEmulatorFault("garbage-identification"),
              (EmulatorFault{Kind::kGarbageIdentification, 0}));
}

// Each fault gets a fresh radio. short-handshake drops the trailer byte, nak answers 0x15 in place
// of 0x06, echo repeats every received frame before its answer, and drop-at=3 leaves the third
// frame, the acknowledgement, unanswered.
TEST(RadioEmulatorTest, FaultsChangeTheAnswers) {
    const struct {
        EmulatorFault fault;
        std::vector<ByteVector> answers;  // to handshake, identify, acknowledge
    } cases[] = {
        {{Kind::kSilent, 0}, {{}, {}, {}}},
        {{Kind::kShortHandshake, 0}, {{0x06}, RecordBytes(PatternImage(1), 0xD0, 2), {0x06}}},
        {{Kind::kNak, 0}, {{0x15, kHandshakeTrailer}, RecordBytes(PatternImage(1), 0xD0, 2), {0x06}}},
        {{Kind::kEcho, 0},
         {Concat(kHandshakeBytes, {0x06, kHandshakeTrailer}),
          Concat({0x02}, RecordBytes(PatternImage(1), 0xD0, 2)), {0x06, 0x06}}},
        {{Kind::kDropAt, 3}, {{0x06, kHandshakeTrailer}, RecordBytes(PatternImage(1), 0xD0, 2), {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault.kind));
        RadioEmulator radio(PatternImage(1), EmulatorMode::kClone, c.fault);
        EXPECT_EQ(radio.Receive(kHandshakeBytes), c.answers[0]);
        EXPECT_EQ(radio.Receive(ByteVector{0x02}), c.answers[1]);
        EXPECT_EQ(radio.Receive(ByteVector{0x06}), c.answers[2]);
        radio.Receive(ByteVector{0x45});
        EXPECT_TRUE(radio.sessionEnded());  // the end byte counts even when nothing answers
    }
}

TEST(RadioEmulatorTest, RefusesRequestsOutsideTheMemoryAndResynchronises) {
    const RadioImage memory = PatternImage(5);
    RadioEmulator radio(memory, EmulatorMode::kClone);
    radio.Receive(kHandshakeBytes);
    // Reading 0x40 bytes from FF0 and writing two bytes at FFF both run past the end of memory.
    // They get no answer and must leave memory unchanged.
    EXPECT_TRUE(radio.Receive(ByteVector{0x52, 0x0F, 0xF0, 0x40}).empty());
    ByteVector write{0x57, 0x0F, 0xFF, 0x02, 0x11, 0x22};
    EXPECT_TRUE(radio.Receive(write).empty());
    EXPECT_EQ(radio.memory(), memory);

    // A program that starts over sends the handshake again.
    EXPECT_EQ(radio.Receive(kHandshakeBytes).size(), 2u);
    // A frame left unfinished is dropped after a silence.
    radio.Receive(ByteVector{0x57, 0x00, 0x00, 0x40, 0x01});
    EXPECT_TRUE(radio.midFrame());
    radio.Resync();
    EXPECT_EQ(radio.Receive(kHandshakeBytes).size(), 2u);
    EXPECT_EQ(radio.memory(), memory);
}

// drop-at takes a positive decimal count that must not overflow, and corrupt-at takes a hex
// address below 1000. Empty, negative and trailing-garbage values are refused, and mode names must
// match in case.
TEST(RadioEmulatorTest, ParsesFaultsAndModes) {
    EXPECT_EQ(ParseEmulatorFault("silent"), (EmulatorFault{Kind::kSilent, 0}));
    EXPECT_EQ(ParseEmulatorFault("short-handshake"), (EmulatorFault{Kind::kShortHandshake, 0}));
    EXPECT_EQ(ParseEmulatorFault("drop-at=12"), (EmulatorFault{Kind::kDropAt, 12}));
    EXPECT_EQ(ParseEmulatorFault("corrupt-at=82C"), (EmulatorFault{Kind::kCorruptAt, 0x82C}));
    for (const char* bad : {"", "loud", "drop-at=", "drop-at=0", "drop-at=-1", "drop-at=3x",
                            "drop-at=99999999999", "corrupt-at=", "corrupt-at=1000",
                            "corrupt-at=-1", "corrupt-at=8g"}) {
        EXPECT_FALSE(ParseEmulatorFault(bad)) << bad;
    }
    EXPECT_EQ(ParseEmulatorMode("tuning"), EmulatorMode::kTuning);
    EXPECT_FALSE(ParseEmulatorMode("Clone"));
}

}  // namespace
}  // namespace rqm47
