#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "transfer/clone_frames.h"

namespace rqm47 {

// The two exchanges with the radio, the clone transfer and the tuning link, are state machines
// behind one interface: events in (bytes waiting, a timer fired, the user answered, the port
// failed, close), actions out through LinkActions. One Qt driver runs either.

enum class TransferMode { kRead, kWrite };

// The questions an exchange asks the user.
enum class LinkQuestion {
    kCheckConnection,        // "Check Connection. Retry or Cancel?": Retry or Cancel
    kFrequencyRangeChanged,  // the radio's identification differs from the image: OK or Cancel
};

// The user's answer: Retry or OK goes on, Cancel gives up.
enum class LinkAnswer { kProceed, kCancel };

// How an exchange ended.
enum class LinkOutcome {
    kCompleted,   // every frame went over and the end byte was sent
    kCancelled,   // the user (or the caller) gave up after a failure, or closed the exchange
    kPortFailed,  // the port could not be opened; nothing was sent
};

// Why an exchange stopped short of completion. Callers choose what to show by the kind.
enum class TransferErrorKind {
    kPortUnavailable,  // the port could not be opened; nothing was sent
    kNoReply,          // the radio did not answer in time
    kWrongReply,       // the radio answered, but not with the reply the step expects
    kPortFailed,       // the port failed while open (the device went away, a write failed)
    kRangeChanged,     // the radio's frequency range differs from the image's; the user stopped
};

struct TransferError {
    TransferErrorKind kind;
    std::string detail = {};  // the system's text for the port kinds, empty otherwise
};

// The named single-shot timers of an exchange. Each start replaces a running one of the same
// name; a timer fires once and is then stopped.
enum class LinkTimer {
    kSend,       // 1 ms: the next frame goes out
    kOvertime,   // 800 ms reply timeout; the short waits before a failure or the close
    kSendPause,  // 20 ms after a send (the clone's replies; the tuning link's end byte)
    kReadPause,  // 20 ms between the receive notification and reading the reply
    kCount
};
inline constexpr int kLinkTimerCount = static_cast<int>(LinkTimer::kCount);

inline constexpr int kSendTimerMs = 1;
inline constexpr int kReplyTimeoutMs = 800;
inline constexpr int kEndTimerMs = 200;
inline constexpr int kFailureTimerMs = 1;
inline constexpr int kPauseMs = 20;

enum class MessageIcon { kNone, kInformation, kExclamation };

// The phase of an exchange: which event it waits for.
enum class LinkPhase {
    kIdle,           // not started, or the port could not be opened
    kSendQueued,     // the send timer will put out the next frame
    kSendPause,      // a frame went out; replies are held back for 20 ms
    kAwaitingReply,  // waiting for the awaited bytes or the reply timeout
    kReadPause,      // enough bytes arrived; they are read after 20 ms
    kConfirming,     // waiting for the user's OK or Cancel before the exchange goes on
    kEndWait,        // the end byte went out; completion follows
    kFailing,        // a reply was wrong; the failure is reported at once
    kAsking,         // waiting for the user's Retry or Cancel
    kClosing,        // the end byte of a cancelled exchange went out; the close follows
    kClosed,         // finished; the port is closed
};

// What an exchange asks of its surroundings: the serial port, the timers and the user.
// The Qt driver implements it over QSerialPort and QTimer; tests implement it with a fake clock
// and a scripted radio. Every call returns at once.
class LinkActions {
public:
    virtual ~LinkActions() = default;

    // Closes the port if open, opens it at 9600 8N1, empties both buffers and sets the receive
    // threshold to 0. Returns the system's error text when the port cannot be opened.
    virtual std::optional<std::string> OpenPort() = 0;
    virtual void ClosePort() = 0;
    virtual void Send(std::span<const std::uint8_t> bytes) = 0;
    virtual void EmptyInput() = 0;
    virtual void EmptyOutput() = 0;
    // A receive notification (OnBytesWaiting) once at least `count` bytes wait; 0 disables it.
    virtual void SetReceiveThreshold(int count) = 0;
    // Takes every byte waiting in the input buffer.
    virtual ByteVector ReadWaiting() = 0;
    // Takes at most `count` waiting bytes, oldest first; the rest stay waiting.
    virtual ByteVector Read(int count) = 0;

    virtual void StartTimer(LinkTimer timer, int milliseconds) = 0;
    virtual void StopTimer(LinkTimer timer) = 0;

    // The whole status log, each time the log shown to the user is brought up to date.
    virtual void StatusLogChanged(const std::string& statusLog) = 0;
    // The text of the status panel ("Transfering...", "Error!", "Complete.").
    virtual void StatusPanelChanged(std::string_view text) = 0;
    // Progress 0-100 and the label "Completion percentage: 40%".
    virtual void ProgressChanged(int value, const std::string& label) = 0;
    // Asks the user; the answer comes back through OnAnswer, later.
    virtual void Ask(LinkQuestion question, std::string_view text) = 0;
    // A message box: the completion message, or the port's error with the exclamation icon.
    virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
    // A read completed and the records it moved were replaced in the image; the caller now
    // refreshes what shows them.
    virtual void ReadCompleted() = 0;
    // The exchange is over and the port is closed; no further calls follow.
    virtual void Finished(LinkOutcome outcome) = 0;
};

// An exchange with the radio. Events come in through the On... calls, Start... and
// RequestClose; everything it does goes out through LinkActions. It never blocks.
class Link {
public:
    virtual ~Link() = default;

    // Starts a read from the radio or a write to it; ignored while the exchange runs.
    virtual void StartRead() = 0;
    virtual void StartWrite() = 0;

    // The receive threshold was reached.
    virtual void OnBytesWaiting() = 0;
    virtual void OnTimer(LinkTimer timer) = 0;
    // The user's answer to the last question asked.
    virtual void OnAnswer(LinkAnswer answer) = 0;
    // The port failed while open (the device went away, a write failed); it is closed already.
    virtual void OnPortError(std::string_view text) = 0;

    // Ends the exchange as closing its window does: the end byte goes out. Returns true when
    // the exchange closed at once, false when Finished follows later.
    virtual bool RequestClose() = 0;

    virtual LinkPhase phase() const = 0;
    virtual TransferMode mode() const = 0;
    virtual const std::string& statusLog() const = 0;
    // The failure that stopped the exchange last: set when the port cannot be opened and when a
    // step fails, cleared when the exchange (re)starts. An exchange that ends other than
    // completed without one was closed by its caller.
    virtual const std::optional<TransferError>& error() const = 0;

    // Whether the exchange runs (between its start and Finished).
    bool running() const { return phase() != LinkPhase::kIdle && phase() != LinkPhase::kClosed; }
};

}  // namespace rqm47
