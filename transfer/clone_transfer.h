#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/radio_model.h"
#include "model/text_id.h"
#include "transfer/clone_frames.h"

namespace rqm47 {

enum class TransferMode { kRead, kWrite };

// The user's answer to "Check Connection. Retry or Cancel?".
enum class RetryAnswer { kRetry, kCancel };

// How a transfer ended.
enum class CloneOutcome {
    kCompleted,   // every block went over and the end byte was sent
    kCancelled,   // the user (or the caller) gave up after a failure, or closed the transfer
    kPortFailed,  // the port could not be opened; nothing was sent
};

// Why an exchange stopped short of completion. Callers choose what to show by the kind.
enum class TransferErrorKind {
    kPortUnavailable,  // the port could not be opened; nothing was sent
    kNoReply,          // the radio did not answer in time
    kWrongReply,       // the radio answered, but not with the reply the step expects
    kPortFailed,       // the port failed while open (the device went away, a write failed)
};

struct TransferError {
    TransferErrorKind kind;
    std::string detail = {};  // the system's text for the port kinds, empty otherwise
};

// The named single-shot timers of the exchange. Each start replaces a running one of the same
// name; a timer fires once and is then stopped.
enum class CloneTimer {
    kSend,       // 1 ms: the next frame goes out
    kOvertime,   // 800 ms reply timeout, 200 ms end wait, 1 ms after a wrong reply
    kSendPause,  // 20 ms after a send before a reply is looked at
    kReadPause,  // 20 ms between the receive notification and reading the reply
    kCount
};
inline constexpr int kCloneTimerCount = static_cast<int>(CloneTimer::kCount);

inline constexpr int kSendTimerMs = 1;
inline constexpr int kReplyTimeoutMs = 800;
inline constexpr int kEndTimerMs = 200;
inline constexpr int kFailureTimerMs = 1;
inline constexpr int kPauseMs = 20;

enum class MessageIcon { kNone, kExclamation };

// What the exchange asks of its surroundings: the serial port, the timers and the user.
// The Qt driver implements it over QSerialPort and QTimer; tests implement it with a fake clock
// and a scripted radio. Every call returns at once.
class CloneActions {
public:
    virtual ~CloneActions() = default;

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

    virtual void StartTimer(CloneTimer timer, int milliseconds) = 0;
    virtual void StopTimer(CloneTimer timer) = 0;

    // The whole status log, each time the log shown to the user is brought up to date.
    virtual void StatusLogChanged(const std::string& statusLog) = 0;
    // The text of the status panel ("Transfering...", "Error!", "Complete.").
    virtual void StatusPanelChanged(std::string_view text) = 0;
    // Progress 0-100 and the label "Completion percentage: 40%".
    virtual void ProgressChanged(int value, const std::string& label) = 0;
    // Ask "Check Connection. Retry or Cancel?"; the answer comes back through OnAnswer, later.
    virtual void AskRetryCancel(std::string_view question) = 0;
    // A message box: the completion message, or the port's error with the exclamation icon.
    virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
    // A read completed and records 0-231 of the image were replaced; the caller now runs
    // LoadBandLimits and RefreshAllChannels.
    virtual void ReadCompleted() = 0;
    // The transfer is over and the port is closed; no further calls follow.
    virtual void Finished(CloneOutcome outcome) = 0;
};

// The phase of a transfer: which event it waits for.
enum class ClonePhase {
    kIdle,           // not started, or the port could not be opened
    kSendQueued,     // the send timer will put out the frame of `step`
    kSendPause,      // a frame went out; replies are held back for 20 ms
    kAwaitingReply,  // waiting for ExpectedLength bytes or the reply timeout
    kReadPause,      // enough bytes arrived; they are read after 20 ms
    kEndWait,        // the end byte went out; completion follows after 200 ms
    kFailing,        // a reply was wrong; the failure is reported at once
    kAsking,         // waiting for the user's Retry or Cancel
    kClosing,        // the end byte of a cancelled transfer went out; 200 ms to the close
    kClosed,         // finished; the port is closed
};

// The clone exchange with the radio, as a state machine. It reads records 0-231 of the radio
// into the model's image, or writes them from it, one frame per send timer tick and one reply
// per receive notification. Events come in through the On... calls and Start/RequestClose;
// everything it does goes out through CloneActions. It never blocks.
//
// A read fills a staging copy and replaces records 0-231 of the image only when it completes;
// a failed or cancelled read leaves the image and its snapshot as they were before the read.
class CloneTransfer {
public:
    // Step values besides the block records.
    static constexpr int kStepHandshake = -2;
    static constexpr int kStepIdentify = -1;
    static constexpr int kStepAcknowledge = -9;
    static constexpr int kStepEnd = 800;

    CloneTransfer(RadioModel& model, CloneActions& actions);

    // Start a read or a write of records 0-231; ignored while a transfer runs. A write first
    // makes the two adjustments of the options record. Once the port is open, StartRead takes
    // the model's snapshot itself (so a completed read counts as a change; callers do not take
    // it), and a read that does not complete puts the previous snapshot back.
    void StartRead();
    void StartWrite();

    // (Re)starts the transfer from the handshake: opens the port and queues the first frame.
    void TransferDatas();

    // The receive threshold was reached.
    void OnBytesWaiting();
    void OnTimer(CloneTimer timer);
    void OnAnswer(RetryAnswer answer);
    // The port failed while open (the device went away, a write failed); it is closed already.
    void OnPortError(std::string_view text);

    // Ends the transfer as closing the controller does: the end byte goes out and, unless the
    // transfer had finished, the close completes 200 ms later. Returns true when the transfer
    // closed at once.
    bool RequestClose();

    ClonePhase phase() const { return phase_; }
    TransferMode mode() const { return mode_; }
    int step() const { return step_; }
    int nextRecord() const { return nextRecord_; }
    int expectedLength() const { return expectedLength_; }
    bool doneFlag() const { return doneFlag_; }
    bool errorFlag() const { return errorFlag_; }
    bool finishedFlag() const { return finishedFlag_; }
    const std::string& statusLog() const { return statusLog_; }
    int progress() const { return progress_; }
    const std::string& progressLabel() const { return progressLabel_; }
    // The failure that stopped the exchange last: set when the port cannot be opened and when a
    // step fails (the Retry/Cancel question follows), cleared when the exchange (re)starts. A
    // transfer that ends other than completed without one was closed by its caller.
    const std::optional<TransferError>& error() const { return error_; }

private:
    void Begin(TransferMode mode);
    void Reset();
    void SendTick();
    void ReceiveReady();
    void HandleReply();
    void Fail(TransferError error);
    void OvertimeTick();
    void Complete();
    bool CloseController();
    void Finish(CloneOutcome outcome);
    void SetProgress(int value);
    void SetLabel(const std::string& text);
    void ShowLog();
    void SetPanel(TextId textId);
    void StopAllTimers();
    std::string Text(TextId id) const;

    RadioModel& model_;
    CloneActions& actions_;
    TransferMode mode_ = TransferMode::kRead;
    ClonePhase phase_ = ClonePhase::kIdle;

    int dataStep_ = kFirstBlockRecord;
    int exitStep_ = kLastBlockRecord;
    int nextRecord_ = kStepHandshake;
    int step_ = kStepHandshake;
    bool doneFlag_ = false;
    bool errorFlag_ = false;
    std::uint8_t expectedLength_ = 0;
    bool finishedFlag_ = false;
    std::string statusLog_;

    int progress_ = 0;
    std::string progressLabel_;
    bool portOpen_ = false;
    bool replyPending_ = false;  // the threshold was reached during the send pause
    bool completed_ = false;     // the completion was reported
    RadioImage staging_;         // the blocks of a read in progress
    RadioImage snapshotBeforeRead_;
    std::optional<TransferError> error_;
};

}  // namespace rqm47
