#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/radio_image.h"
#include "transfer/clone_frames.h"

namespace rqm47 {

// Which exchange the emulated radio expects. Both open alike and differ first in the length of
// the identification (32 bytes for cloning, 16 for tuning), which the radio sends before the
// program has shown which exchange it runs; so the mode is given, not recognised.
enum class EmulatorMode { kClone, kTuning };

// A fault the emulated radio shows on purpose.
struct EmulatorFault {
    enum class Kind {
        kNone,
        kSilent,          // never answers
        kShortHandshake,  // answers the handshake with one byte
        kNak,             // answers the handshake with a byte other than 0x06
        kEcho,            // every frame comes back before the answer, as on a cable with echo
        kDropAt,          // stops answering at frame `frame` (counted from 1, the handshake)
        kGarbageIdentification,  // identifies with bytes unlike its band-limit records
        kCorruptAt,       // a write stores the byte at radio address `frame` with bit 0 flipped
    };
    Kind kind = Kind::kNone;
    int frame = 0;  // the frame of kDropAt, the address of kCorruptAt

    bool operator==(const EmulatorFault&) const = default;
};

// "silent", "short-handshake", "nak", "echo", "garbage-identification", "drop-at=N" (N >= 1) or
// "corrupt-at=ADDR" (a hex radio address, 0-FFF); nothing for other texts.
std::optional<EmulatorFault> ParseEmulatorFault(std::string_view text);

// "clone" or "tuning".
std::optional<EmulatorMode> ParseEmulatorMode(std::string_view text);

inline constexpr std::uint8_t kHandshakeTrailer = 0x00;  // second byte of the handshake reply
inline constexpr std::uint8_t kNak = 0x15;

// The radio's side of the serial link: bytes from the PC in, the radio's bytes out. Its memory
// is records 0-255 of an image (radio addresses 0x000-0xFFF). A session starts with the
// handshake and ends with the end byte; requests outside the memory are ignored.
class RadioEmulator {
public:
    RadioEmulator(const RadioImage& memory, EmulatorMode mode, EmulatorFault fault = {});

    // Takes one byte from the PC and appends whatever the radio answers to `out`.
    void Receive(std::uint8_t byte, ByteVector& out);
    ByteVector Receive(std::span<const std::uint8_t> bytes);

    // The end byte arrived; StartSession waits for the next handshake.
    bool sessionEnded() const { return sessionEnded_; }
    void StartSession();

    // A frame is partly received. Resync drops it and waits for a handshake (after a silence).
    bool midFrame() const { return state_ == State::kHeader || state_ == State::kData; }
    void Resync();

    // The exchange the radio serves from now on.
    void SetMode(EmulatorMode mode) { mode_ = mode; }
    EmulatorMode mode() const { return mode_; }

    // Frames received since construction, the handshake being frame 1.
    int frameCount() const { return frameCount_; }
    const RadioImage& memory() const { return memory_; }

private:
    enum class State { kHandshake, kCommand, kHeader, kData, kEnded };

    void FrameComplete(ByteVector& out);
    void Answer(ByteVector& out);
    void AnswerRead(ByteVector& out);
    void AnswerWrite(ByteVector& out);

    RadioImage memory_;
    EmulatorMode mode_;
    EmulatorFault fault_;
    State state_ = State::kHandshake;
    ByteVector frame_;  // the frame being received
    int frameCount_ = 0;
    bool sessionEnded_ = false;
};

}  // namespace rqm47
