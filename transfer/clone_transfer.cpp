/*
 * CloneTransfer runs a read or write clone exchange as a timer-driven state machine over
 * LinkActions, so the host must forward timer expiries to OnTimer, incoming data to
 * OnBytesWaiting, port faults to OnPortError and retry answers to OnAnswer. SendTick sends the
 * frame for step_, a short pause and a read pause let the reply arrive, then HandleReply checks it
 * and moves step_ through handshake, identification, acknowledge, the data blocks 0-228 in steps
 * of four, and the end byte. Read blocks go into staging_ and reach the model only in Complete.
 * Failures and timeouts meet in OvertimeTick, which asks to retry or cancel. CloseController sends
 * the end byte and Finish restores the saved image when a read did not complete.
 */
#include "transfer/clone_transfer.h"

#include <algorithm>
#include <utility>

#include "model/catalogue.h"

namespace rqm47 {
namespace {

constexpr std::uint8_t kHandshakeReplyLength = 2;
constexpr std::uint8_t kAckReplyLength = 1;
// Four header bytes and 64 data bytes; HandleReply skips the header before storing.
constexpr std::uint8_t kBlockReadReplyLength = kFrameHeaderSize + kBlockSize;  // 68
constexpr std::uint8_t kBlockWriteReplyLength = 1;

}  // namespace

CloneTransfer::CloneTransfer(RadioModel& model, LinkActions& actions)
    : model_(model), actions_(actions), report_(actions, model.languageIndex) {}

void CloneTransfer::StartRead() {
    Begin(TransferMode::kRead);
}

void CloneTransfer::StartWrite() {
    Begin(TransferMode::kWrite);
}

void CloneTransfer::Begin(TransferMode mode) {
    // Both idle and closed allow a new start, so a finished transfer can be run again.
    if (phase_ != LinkPhase::kIdle && phase_ != LinkPhase::kClosed) {
        return;  // a transfer is running
    }
    mode_ = mode;
    dataStep_ = kFirstBlockRecord;
    exitStep_ = kLastBlockRecord;
    if (mode_ == TransferMode::kWrite) {
        // The options bits are changed in the model itself before any frame is built, and they
        // stay changed if the write later fails.
        AdjustImageForWrite(model_.radioImage);
    } else {
        // Kept so Finish can put savedImage back when the read ends without completing.
        snapshotBeforeRead_ = model_.savedImage;
    }
    TransferDatas();
    // A false portOpen_ means the open failed and Finish has already run.
    if (mode_ == TransferMode::kRead && portOpen_) {
        // The snapshot holds the image from before the read, so a completed read counts as a
        // change; Finish puts the previous one back if the read does not complete.
        TakeSnapshot(model_);
    }
}

void CloneTransfer::TransferDatas() {
    // Also the retry path from OnAnswer, so it clears timers and the previous error first.
    StopAllTimers();
    error_.reset();
    // OpenPort yields an error text only on failure.
    if (const auto error = actions_.OpenPort()) {
        portOpen_ = false;
        error_ = TransferError{TransferErrorKind::kPortUnavailable, *error};
        actions_.ShowMessage(*error, MessageIcon::kExclamation);
        Finish(LinkOutcome::kPortFailed);
        return;
    }
    portOpen_ = true;
    report_.Restart();
    // Reset returns step_ to the handshake, and dataStep_ is unchanged, so a retry restarts at the
    // handshake and block 0.
    Reset();
    report_.Show();
    phase_ = LinkPhase::kSendQueued;
    // The first frame goes out on the send timer, not here.
    actions_.StartTimer(LinkTimer::kSend, kSendTimerMs);
}

void CloneTransfer::Reset() {
    StopAllTimers();
    nextRecord_ = kStepHandshake;
    step_ = kStepHandshake;
    doneFlag_ = false;
    errorFlag_ = false;
    finishedFlag_ = false;
    expectedLength_ = 0;
    replyPending_ = false;
    completed_ = false;
}

void CloneTransfer::SendTick() {
    // Ignores a stale send timer from an earlier phase.
    if (phase_ != LinkPhase::kSendQueued) {
        return;
    }
    actions_.EmptyOutput();
    ByteVector frame;
    switch (step_) {
        case kStepHandshake:
            frame = HandshakeFrame();
            expectedLength_ = kHandshakeReplyLength;
            report_.AppendLine(TextId::kOpeningPort);
            report_.AppendLine(TextId::kTransferringBlocks);
            break;
        case kStepIdentify:
            frame = {kIdentify};
            expectedLength_ = kCloneIdentificationSize;
            break;
        case kStepAcknowledge:
            frame = {kAck};
            expectedLength_ = kAckReplyLength;
            break;
        case kStepEnd:
            frame = {kEndByte};
            expectedLength_ = 0;
            break;
        // Any other step_ value is taken as the first record of a block.
        default:
            if (mode_ == TransferMode::kRead) {
                frame = BlockReadFrame(step_);
                expectedLength_ = kBlockReadReplyLength;
            } else {
                frame = BlockWriteFrame(model_.radioImage, step_);
                expectedLength_ = kBlockWriteReplyLength;
            }
            break;
    }
    actions_.Send(frame);
    actions_.EmptyInput();
    // The threshold is the reply length, so an end frame with length 0 waits for nothing.
    actions_.SetReceiveThreshold(expectedLength_);
    // No reply follows the end byte: the flags let the next overtime tick complete the transfer.
    if (step_ == kStepEnd) {
        doneFlag_ = true;
        finishedFlag_ = true;
        phase_ = LinkPhase::kEndWait;
        actions_.StartTimer(LinkTimer::kOvertime, kEndTimerMs);
    } else {
        // Two timers run: the reply timeout and a short pause; bytes arriving during the pause are
        // only noted in replyPending_.
        phase_ = LinkPhase::kSendPause;
        replyPending_ = false;
        actions_.StartTimer(LinkTimer::kOvertime, kReplyTimeoutMs);
        actions_.StartTimer(LinkTimer::kSendPause, kPauseMs);
    }
    report_.Show();
    report_.SetPanel(TextId::kStatusTransferring);
}

void CloneTransfer::OnBytesWaiting() {
    // Bytes after a failure, or when no reply is expected, are ignored.
    if (errorFlag_ || expectedLength_ == 0) {
        return;
    }
    if (phase_ == LinkPhase::kSendPause) {
        replyPending_ = true;  // looked at when the pause after the send is over
    } else if (phase_ == LinkPhase::kAwaitingReply) {
        ReceiveReady();
    }
}

void CloneTransfer::ReceiveReady() {
    // The read pause gives the rest of the reply time to arrive before HandleReply reads it.
    actions_.StopTimer(LinkTimer::kOvertime);
    phase_ = LinkPhase::kReadPause;
    actions_.StartTimer(LinkTimer::kReadPause, kPauseMs);
}

void CloneTransfer::OnTimer(LinkTimer timer) {
    switch (timer) {
        case LinkTimer::kSend:
            SendTick();
            break;
        case LinkTimer::kSendPause:
            // Each expiry is checked against the phase so a late timer from another phase does
            // nothing.
            if (phase_ == LinkPhase::kSendPause) {
                phase_ = LinkPhase::kAwaitingReply;
                if (replyPending_) {
                    replyPending_ = false;
                    ReceiveReady();
                }
            }
            break;
        case LinkTimer::kReadPause:
            if (phase_ == LinkPhase::kReadPause) {
                HandleReply();
            }
            break;
        case LinkTimer::kOvertime:
            OvertimeTick();
            break;
        case LinkTimer::kCount:
            break;
    }
}

void CloneTransfer::HandleReply() {
    const ByteVector waiting = actions_.ReadWaiting();
    // Only the last ExpectedLength bytes count: an echo of the frame may come first.
    const std::size_t keep = std::min<std::size_t>(waiting.size(), expectedLength_);
    // Example: a block read expecting 68 bytes that finds 72 keeps the last 68; a write expecting
    // 1 keeps only the final byte after the echoed frame.
    const std::span<const std::uint8_t> reply(waiting.data() + (waiting.size() - keep), keep);

    switch (step_) {
        case kStepHandshake:
            if (reply.empty() || reply[0] != kAck) {
                Fail({TransferErrorKind::kWrongReply});
                return;
            }
            nextRecord_ = kStepIdentify;
            step_ = kStepIdentify;
            break;
        // The identification reply is not checked; any reply moves on, and the block after the
        // acknowledge is dataStep_.
        case kStepIdentify:
            step_ = kStepAcknowledge;
            nextRecord_ = dataStep_;
            break;
        case kStepAcknowledge:
            if (reply.empty() || reply[0] != kAck) {
                Fail({TransferErrorKind::kWrongReply});
                return;
            }
            // Acknowledge is visited once, between identification and the first block; later
            // blocks step directly from block to block.
            step_ = nextRecord_;
            break;
        default:
            // Only the length is checked; a write reply's single byte is not compared with kAck.
            if (reply.size() < expectedLength_) {
                Fail({TransferErrorKind::kWrongReply});
                return;
            }
            report_.SetProgress(ProgressPercent(step_, dataStep_, exitStep_));
            if (mode_ == TransferMode::kRead) {
                // The size check above guarantees 68 bytes, so the header skip and 64-byte view
                // stay in range.
                StoreBlock(staging_, step_,
                           reply.subspan(kFrameHeaderSize).first<kBlockSize>());
            }
            // 228 is the last block, so after 58 blocks the next step is the end byte; block 208
            // of a write advances by four like any other.
            nextRecord_ = nextRecord_ == exitStep_ ? kStepEnd : nextRecord_ + kBlockRecords;
            step_ = nextRecord_;
            break;
    }
    phase_ = LinkPhase::kSendQueued;
    actions_.StartTimer(LinkTimer::kSend, kSendTimerMs);
}

// Fail does not ask at once: the overtime timer with the failure delay leads to OvertimeTick,
// which asks to retry or cancel.
void CloneTransfer::Fail(TransferError error) {
    error_ = std::move(error);
    errorFlag_ = true;
    phase_ = LinkPhase::kFailing;
    actions_.StartTimer(LinkTimer::kOvertime, kFailureTimerMs);
}

void CloneTransfer::OvertimeTick() {
    // Other phases mean the overtime timer is stale.
    switch (phase_) {
        case LinkPhase::kSendPause:
        case LinkPhase::kAwaitingReply:
        case LinkPhase::kFailing:
        case LinkPhase::kEndWait:
        case LinkPhase::kClosing:
            break;
        default:
            return;
    }
    StopAllTimers();
    if (!doneFlag_) {
        // A failure keeps the error Fail stored; only a plain timeout becomes kNoReply.
        if (phase_ != LinkPhase::kFailing) {
            error_ = TransferError{TransferErrorKind::kNoReply};
        }
        phase_ = LinkPhase::kAsking;
        report_.AskRetryOrCancel();
        return;
    }
    // Only the end-byte wait completes; a cancel arriving through kClosing does not.
    if (finishedFlag_ && phase_ == LinkPhase::kEndWait) {
        Complete();
    }
    report_.Show();
    report_.SetPanel(TextId::kStatusComplete);
    // Setting the flag makes the following CloseController close the port and finish instead of
    // waiting again.
    finishedFlag_ = true;
    CloseController();
}

void CloneTransfer::Complete() {
    completed_ = true;
    if (mode_ == TransferMode::kRead) {
        // Only the cloned records 0-231 are copied from staging_; later records of radioImage are
        // left as they are.
        for (int r = 0; r < kClonedRecordCount; ++r) {
            model_.radioImage.SetRecord(r, staging_.Record(r));
        }
        report_.Append(report_.Text(TextId::kReadingCompleted));
        actions_.ShowMessage(report_.Text(TextId::kReadingCompleted), MessageIcon::kNone);
        actions_.ReadCompleted();
    } else {
        report_.Append(report_.Text(TextId::kWritingCompleted));
        actions_.ShowMessage(report_.Text(TextId::kWritingCompleted), MessageIcon::kNone);
    }
}

void CloneTransfer::OnAnswer(LinkAnswer answer) {
    if (phase_ != LinkPhase::kAsking) {
        return;
    }
    if (answer == LinkAnswer::kProceed) {
        // A retry keeps the mode and does not repeat the options adjustment of a write.
        TransferDatas();
    } else {
        CloseController();
    }
}

void CloneTransfer::OnPortError(std::string_view text) {
    portOpen_ = false;
    // In the active phases a port fault becomes a failure, which ends in the retry-or-cancel
    // question.
    switch (phase_) {
        case LinkPhase::kSendQueued:
        case LinkPhase::kSendPause:
        case LinkPhase::kAwaitingReply:
        case LinkPhase::kReadPause:
            StopAllTimers();
            report_.Append(text);
            report_.Append("\n");
            Fail({TransferErrorKind::kPortFailed, std::string(text)});
            break;
        default:
            break;  // the exchange is over or already failing; the close copes with a closed port
    }
}

bool CloneTransfer::RequestClose() {
    switch (phase_) {
        case LinkPhase::kIdle:
        case LinkPhase::kClosed:
            return true;
        case LinkPhase::kClosing:
            return false;
        case LinkPhase::kEndWait:
            // Every block went over: finish now rather than lose the read.
            OvertimeTick();
            return true;
        default:
            // Returns false while the close waits for the end byte to go out.
            return CloseController();
    }
}

bool CloneTransfer::CloseController() {
    if (!portOpen_) {
        // A reopen is tried so the end byte can still be sent; if it fails the send is skipped.
        portOpen_ = !actions_.OpenPort().has_value();
    }
    if (portOpen_) {
        const std::uint8_t end[] = {kEndByte};
        actions_.Send(end);
        actions_.SetReceiveThreshold(0);
    }
    doneFlag_ = true;
    StopAllTimers();
    // First pass after a cancel or failure: finishedFlag_ is still false.
    if (!finishedFlag_) {
        // The close waits for the end byte to go out; it completes on the next overtime tick.
        phase_ = LinkPhase::kClosing;
        actions_.StartTimer(LinkTimer::kOvertime, kEndTimerMs);
        return false;
    }
    if (portOpen_) {
        actions_.ClosePort();
        portOpen_ = false;
    }
    report_.Append("\n");
    report_.AppendLine(TextId::kPortClosed);
    report_.Show();
    // completed_ is set only by Complete, so any other path reports a cancel.
    Finish(completed_ ? LinkOutcome::kCompleted : LinkOutcome::kCancelled);
    return true;
}

void CloneTransfer::Finish(LinkOutcome outcome) {
    StopAllTimers();
    phase_ = LinkPhase::kClosed;
    // A read that did not complete restores the savedImage taken in Begin.
    if (mode_ == TransferMode::kRead && outcome != LinkOutcome::kCompleted) {
        model_.savedImage = snapshotBeforeRead_;
    }
    actions_.Finished(outcome);
}

void CloneTransfer::StopAllTimers() {
    // Each index below kLinkTimerCount is cast to a LinkTimer and stopped.
    for (int t = 0; t < kLinkTimerCount; ++t) {
        actions_.StopTimer(static_cast<LinkTimer>(t));
    }
}

}  // namespace rqm47
