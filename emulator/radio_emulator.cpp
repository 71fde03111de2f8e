/*
 * Feeds the PC's bytes one at a time through a state machine that assembles handshake, one-byte
 * command, header and data frames, and appends the radio's answer to each completed frame to the
 * caller's buffer. Receive dispatches on state_. FrameComplete counts the frame and lets the
 * configured fault decide whether Answer runs; Answer hands reads and writes to AnswerRead and
 * AnswerWrite. FrameComplete then returns to the command state, or after the end byte to the ended
 * state, where bytes are ignored until StartSession. The two parsers turn option texts into a mode
 * or a fault.
 */
#include "emulator/radio_emulator.h"

#include <algorithm>
#include <charconv>

namespace rqm47 {
namespace {

// Big-endian address from frame bytes 1 and 2: bytes 0x0C, 0x40 give 0xC40. It is called only on
// read and write frames whose header is complete.
int FrameAddress(const ByteVector& frame) {
    return (frame[1] << 8) | frame[2];
}

// The address comes from two bytes and is never negative, so only the end of the range is checked:
// a request ending exactly at kRadioMemorySize passes, one byte further fails.
bool InsideMemory(int address, int length) {
    return address + length <= kRadioMemorySize;
}

}  // namespace

// Names match exactly and case-sensitively; kinds without a number carry 0.
std::optional<EmulatorFault> ParseEmulatorFault(std::string_view text) {
    using Kind = EmulatorFault::Kind;
    static constexpr struct {
        std::string_view name;
        Kind kind;
    } kNames[] = {
        {"silent", Kind::kSilent},
        {"short-handshake", Kind::kShortHandshake},
        {"nak", Kind::kNak},
        {"echo", Kind::kEcho},
        {"garbage-identification", Kind::kGarbageIdentification},
    };
    for (const auto& entry : kNames) {
        if (text == entry.name) {
            return EmulatorFault{entry.kind, 0};
        }
    }
    // from_chars must consume all the rest, so "drop-at=", "drop-at=3x" and out-of-range numbers
    // fail; 0 and negatives fail the frame >= 1 test.
    constexpr std::string_view kDropAt = "drop-at=";
    if (text.starts_with(kDropAt)) {
        const std::string_view number = text.substr(kDropAt.size());
        int frame = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), frame);
        if (error == std::errc() && end == number.data() + number.size() && !number.empty() &&
            frame >= 1) {
            return EmulatorFault{Kind::kDropAt, frame};
        }
    }
    // The address is hex with no "0x" prefix ("corrupt-at=C40" gives 0xC40); "0x10" stops at the x
    // and fails the end check, and a leading minus fails address >= 0.
    constexpr std::string_view kCorruptAt = "corrupt-at=";
    if (text.starts_with(kCorruptAt)) {
        const std::string_view number = text.substr(kCorruptAt.size());
        int address = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), address, 16);
        if (error == std::errc() && end == number.data() + number.size() && !number.empty() &&
            address >= 0 && address < kRadioMemorySize) {
            return EmulatorFault{Kind::kCorruptAt, address};
        }
    }
    // A known name with trailing text ("nak2") also ends here.
    return std::nullopt;
}

std::optional<EmulatorMode> ParseEmulatorMode(std::string_view text) {
    if (text == "clone") {
        return EmulatorMode::kClone;
    }
    if (text == "tuning") {
        return EmulatorMode::kTuning;
    }
    return std::nullopt;
}

RadioEmulator::RadioEmulator(const RadioImage& memory, EmulatorMode mode, EmulatorFault fault)
    : memory_(memory), mode_(mode), fault_(fault) {}

// After an end byte, the bytes that follow in the same span are dropped, because the ended state
// ignores them.
ByteVector RadioEmulator::Receive(std::span<const std::uint8_t> bytes) {
    ByteVector out;
    for (std::uint8_t b : bytes) {
        Receive(b, out);
    }
    return out;
}

void RadioEmulator::Receive(std::uint8_t byte, ByteVector& out) {
    switch (state_) {
        // Nothing is read after the end byte until StartSession.
        case State::kEnded:
            return;
        // frame_ is a sliding window over the last kHandshake.size() bytes, so leading noise is
        // shifted out and the handshake is recognised wherever it ends.
        case State::kHandshake:
            frame_.push_back(byte);
            if (frame_.size() > kHandshake.size()) {
                frame_.erase(frame_.begin());
            }
            if (std::equal(frame_.begin(), frame_.end(), kHandshake.begin(), kHandshake.end())) {
                FrameComplete(out);
            }
            return;
        // frame_ already holds this byte when a non-command sends the machine back to handshake
        // hunting, so the byte counts as the possible first byte of a new handshake.
        case State::kCommand:
            frame_.assign(1, byte);
            if (byte == kReadCommand || byte == kWriteCommand) {
                state_ = State::kHeader;
            } else if (byte == kIdentify || byte == kAck || byte == kEndByte) {
                FrameComplete(out);
            } else {
                state_ = State::kHandshake;  // not a command: perhaps a new handshake begins
            }
            return;
        // frame_[3] is the length. Reads and zero-length writes complete at the header; only a
        // write with data waits for more bytes.
        case State::kHeader:
            frame_.push_back(byte);
            if (frame_.size() == kFrameHeaderSize) {
                if (frame_[0] == kWriteCommand && frame_[3] > 0) {
                    state_ = State::kData;
                } else {
                    FrameComplete(out);
                }
            }
            return;
        // The length is one byte, so a data frame never exceeds the header plus 255 bytes.
        case State::kData:
            frame_.push_back(byte);
            if (frame_.size() == kFrameHeaderSize + std::size_t{frame_[3]}) {
                FrameComplete(out);
            }
            return;
    }
}

// Every completed frame is counted, answered or not. With drop-at=3 the handshake (frame 1) and
// the next frame are answered, and frame 3 and every later one are not.
void RadioEmulator::FrameComplete(ByteVector& out) {
    ++frameCount_;
    const bool answering =
        fault_.kind != EmulatorFault::Kind::kSilent &&
        !(fault_.kind == EmulatorFault::Kind::kDropAt && frameCount_ >= fault_.frame);
    if (answering) {
        if (fault_.kind == EmulatorFault::Kind::kEcho) {
            out.insert(out.end(), frame_.begin(), frame_.end());
        }
        // Answer relies on state_ still being the state the frame completed in: kHandshake,
        // kCommand for one-byte frames, or kHeader/kData for reads and writes.
        Answer(out);
    }
    // The end byte ends the session even when the radio no longer answers.
    if (state_ == State::kCommand && frame_[0] == kEndByte) {
        state_ = State::kEnded;
        sessionEnded_ = true;
    } else {
        state_ = State::kCommand;
    }
    frame_.clear();
}

// Handshake reply: ACK plus trailer normally, a lone ACK for short-handshake, NAK plus trailer for
// nak.
void RadioEmulator::Answer(ByteVector& out) {
    if (state_ == State::kHandshake) {
        switch (fault_.kind) {
            case EmulatorFault::Kind::kShortHandshake:
                out.push_back(kAck);
                break;
            case EmulatorFault::Kind::kNak:
                out.insert(out.end(), {kNak, kHandshakeTrailer});
                break;
            default:
                out.insert(out.end(), {kAck, kHandshakeTrailer});
                break;
        }
        return;
    }
    switch (frame_[0]) {
        case kIdentify: {
            // The identification is kVhfBandRecord and, in clone mode only, the record after it.
            // The garbage fault sends each byte inverted.
            const int records = mode_ == EmulatorMode::kClone ? 2 : 1;
            const bool garbage = fault_.kind == EmulatorFault::Kind::kGarbageIdentification;
            for (int r = kVhfBandRecord; r < kVhfBandRecord + records; ++r) {
                for (const std::uint8_t b : memory_.Record(r)) {
                    out.push_back(garbage ? static_cast<std::uint8_t>(~b) : b);
                }
            }
            break;
        }
        case kAck:
            out.push_back(kAck);
            break;
        case kReadCommand:
            AnswerRead(out);
            break;
        case kWriteCommand:
            AnswerWrite(out);
            break;
        // Only the end byte reaches this branch.
        default:
            break;  // the end byte has no answer
    }
}

// A read outside memory gets no reply at all. Otherwise the reply is the header echoed back, then
// `length` bytes from memory; a zero-length read echoes the header alone.
void RadioEmulator::AnswerRead(ByteVector& out) {
    const int address = FrameAddress(frame_);
    const int length = frame_[3];
    if (!InsideMemory(address, length)) {
        return;
    }
    out.insert(out.end(), frame_.begin(), frame_.begin() + kFrameHeaderSize);
    for (int i = 0; i < length; ++i) {
        out.push_back(memory_.AtAddress(address + i));
    }
}

// A write outside memory stores nothing and gets no ACK. The corrupt-at fault flips bit 0 of the
// byte landing on its address: a write of 0x12 to that address stores 0x13.
void RadioEmulator::AnswerWrite(ByteVector& out) {
    const int address = FrameAddress(frame_);
    const int length = frame_[3];
    if (!InsideMemory(address, length)) {
        return;
    }
    for (int i = 0; i < length; ++i) {
        std::uint8_t value = frame_[kFrameHeaderSize + static_cast<std::size_t>(i)];
        if (fault_.kind == EmulatorFault::Kind::kCorruptAt && address + i == fault_.frame) {
            value ^= 0x01;
        }
        memory_.SetAddress(address + i, value);
    }
    out.push_back(kAck);
}

// frameCount_ is not reset, so drop-at keeps counting across sessions.
void RadioEmulator::StartSession() {
    state_ = State::kHandshake;
    frame_.clear();
    sessionEnded_ = false;
}

// Acts only in the middle of a header or data frame; in the command state the machine keeps
// waiting for a command.
void RadioEmulator::Resync() {
    if (midFrame()) {
        state_ = State::kHandshake;
        frame_.clear();
    }
}

}  // namespace rqm47
