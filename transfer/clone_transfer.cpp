#include "transfer/clone_transfer.h"

#include <algorithm>
#include <utility>

#include "model/catalogue.h"

namespace rqm47 {
namespace {

constexpr std::uint8_t kHandshakeReplyLength = 2;
constexpr std::uint8_t kAckReplyLength = 1;
constexpr std::uint8_t kBlockReadReplyLength = kFrameHeaderSize + kBlockSize;  // 68
constexpr std::uint8_t kBlockWriteReplyLength = 1;

}  // namespace

CloneTransfer::CloneTransfer(RadioModel& model, CloneActions& actions)
    : model_(model), actions_(actions) {}

void CloneTransfer::StartRead() {
    Begin(TransferMode::kRead);
}

void CloneTransfer::StartWrite() {
    Begin(TransferMode::kWrite);
}

void CloneTransfer::Begin(TransferMode mode) {
    if (phase_ != ClonePhase::kIdle && phase_ != ClonePhase::kClosed) {
        return;  // a transfer is running
    }
    mode_ = mode;
    dataStep_ = kFirstBlockRecord;
    exitStep_ = kLastBlockRecord;
    if (mode_ == TransferMode::kWrite) {
        AdjustImageForWrite(model_.radioImage);
    } else {
        snapshotBeforeRead_ = model_.savedImage;
    }
    TransferDatas();
    if (mode_ == TransferMode::kRead && portOpen_) {
        // The snapshot holds the image from before the read, so a completed read counts as a
        // change; Finish puts the previous one back if the read does not complete.
        TakeSnapshot(model_);
    }
}

void CloneTransfer::TransferDatas() {
    StopAllTimers();
    error_.reset();
    if (const auto error = actions_.OpenPort()) {
        portOpen_ = false;
        error_ = TransferError{TransferErrorKind::kPortUnavailable, *error};
        actions_.ShowMessage(*error, MessageIcon::kExclamation);
        Finish(CloneOutcome::kPortFailed);
        return;
    }
    portOpen_ = true;
    progress_ = 0;
    SetLabel(Text(TextId::kCompletionPercentage) + ":  0%");
    actions_.ProgressChanged(progress_, progressLabel_);
    Reset();
    ShowLog();
    phase_ = ClonePhase::kSendQueued;
    actions_.StartTimer(CloneTimer::kSend, kSendTimerMs);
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
    statusLog_.clear();
}

void CloneTransfer::SendTick() {
    if (phase_ != ClonePhase::kSendQueued) {
        return;
    }
    actions_.EmptyOutput();
    ByteVector frame;
    switch (step_) {
        case kStepHandshake:
            frame = HandshakeFrame();
            expectedLength_ = kHandshakeReplyLength;
            statusLog_ +=
                Text(TextId::kOpeningPort) + "\n" + Text(TextId::kTransferringBlocks) + "\n";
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
    actions_.SetReceiveThreshold(expectedLength_);
    if (step_ == kStepEnd) {
        doneFlag_ = true;
        finishedFlag_ = true;
        phase_ = ClonePhase::kEndWait;
        actions_.StartTimer(CloneTimer::kOvertime, kEndTimerMs);
    } else {
        phase_ = ClonePhase::kSendPause;
        replyPending_ = false;
        actions_.StartTimer(CloneTimer::kOvertime, kReplyTimeoutMs);
        actions_.StartTimer(CloneTimer::kSendPause, kPauseMs);
    }
    ShowLog();
    SetPanel(TextId::kStatusTransferring);
}

void CloneTransfer::OnBytesWaiting() {
    if (errorFlag_ || expectedLength_ == 0) {
        return;
    }
    if (phase_ == ClonePhase::kSendPause) {
        replyPending_ = true;  // looked at when the pause after the send is over
    } else if (phase_ == ClonePhase::kAwaitingReply) {
        ReceiveReady();
    }
}

void CloneTransfer::ReceiveReady() {
    actions_.StopTimer(CloneTimer::kOvertime);
    phase_ = ClonePhase::kReadPause;
    actions_.StartTimer(CloneTimer::kReadPause, kPauseMs);
}

void CloneTransfer::OnTimer(CloneTimer timer) {
    switch (timer) {
        case CloneTimer::kSend:
            SendTick();
            break;
        case CloneTimer::kSendPause:
            if (phase_ == ClonePhase::kSendPause) {
                phase_ = ClonePhase::kAwaitingReply;
                if (replyPending_) {
                    replyPending_ = false;
                    ReceiveReady();
                }
            }
            break;
        case CloneTimer::kReadPause:
            if (phase_ == ClonePhase::kReadPause) {
                HandleReply();
            }
            break;
        case CloneTimer::kOvertime:
            OvertimeTick();
            break;
        case CloneTimer::kCount:
            break;
    }
}

void CloneTransfer::HandleReply() {
    const ByteVector waiting = actions_.ReadWaiting();
    // Only the last ExpectedLength bytes count: an echo of the frame may come first.
    const std::size_t keep = std::min<std::size_t>(waiting.size(), expectedLength_);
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
        case kStepIdentify:
            step_ = kStepAcknowledge;
            nextRecord_ = dataStep_;
            break;
        case kStepAcknowledge:
            if (reply.empty() || reply[0] != kAck) {
                Fail({TransferErrorKind::kWrongReply});
                return;
            }
            step_ = nextRecord_;
            break;
        default:
            if (reply.size() < expectedLength_) {
                Fail({TransferErrorKind::kWrongReply});
                return;
            }
            SetProgress(ProgressPercent(step_, dataStep_, exitStep_));
            if (mode_ == TransferMode::kRead) {
                StoreBlock(staging_, step_,
                           reply.subspan(kFrameHeaderSize).first<kBlockSize>());
            }
            nextRecord_ = nextRecord_ == exitStep_ ? kStepEnd : nextRecord_ + kBlockRecords;
            step_ = nextRecord_;
            break;
    }
    phase_ = ClonePhase::kSendQueued;
    actions_.StartTimer(CloneTimer::kSend, kSendTimerMs);
}

void CloneTransfer::Fail(TransferError error) {
    error_ = std::move(error);
    errorFlag_ = true;
    phase_ = ClonePhase::kFailing;
    actions_.StartTimer(CloneTimer::kOvertime, kFailureTimerMs);
}

void CloneTransfer::OvertimeTick() {
    switch (phase_) {
        case ClonePhase::kSendPause:
        case ClonePhase::kAwaitingReply:
        case ClonePhase::kFailing:
        case ClonePhase::kEndWait:
        case ClonePhase::kClosing:
            break;
        default:
            return;
    }
    StopAllTimers();
    if (!doneFlag_) {
        if (phase_ != ClonePhase::kFailing) {
            error_ = TransferError{TransferErrorKind::kNoReply};
        }
        statusLog_ += Text(TextId::kTimeoutWaitingForBlocks);
        ShowLog();
        SetPanel(TextId::kStatusError);
        phase_ = ClonePhase::kAsking;
        actions_.AskRetryCancel(Text(TextId::kCheckConnectionRetryOrCancel));
        return;
    }
    if (finishedFlag_ && phase_ == ClonePhase::kEndWait) {
        Complete();
    }
    ShowLog();
    SetPanel(TextId::kStatusComplete);
    finishedFlag_ = true;
    CloseController();
}

void CloneTransfer::Complete() {
    completed_ = true;
    if (mode_ == TransferMode::kRead) {
        for (int r = 0; r < kClonedRecordCount; ++r) {
            model_.radioImage.SetRecord(r, staging_.Record(r));
        }
        statusLog_ += Text(TextId::kReadingCompleted);
        actions_.ShowMessage(Text(TextId::kReadingCompleted), MessageIcon::kNone);
        actions_.ReadCompleted();
    } else {
        statusLog_ += Text(TextId::kWritingCompleted);
        actions_.ShowMessage(Text(TextId::kWritingCompleted), MessageIcon::kNone);
    }
}

void CloneTransfer::OnAnswer(RetryAnswer answer) {
    if (phase_ != ClonePhase::kAsking) {
        return;
    }
    if (answer == RetryAnswer::kRetry) {
        TransferDatas();
    } else {
        CloseController();
    }
}

void CloneTransfer::OnPortError(std::string_view text) {
    portOpen_ = false;
    switch (phase_) {
        case ClonePhase::kSendQueued:
        case ClonePhase::kSendPause:
        case ClonePhase::kAwaitingReply:
        case ClonePhase::kReadPause:
            StopAllTimers();
            statusLog_ += std::string(text) + "\n";
            Fail({TransferErrorKind::kPortFailed, std::string(text)});
            break;
        default:
            break;  // the exchange is over or already failing; the close copes with a closed port
    }
}

bool CloneTransfer::RequestClose() {
    switch (phase_) {
        case ClonePhase::kIdle:
        case ClonePhase::kClosed:
            return true;
        case ClonePhase::kClosing:
            return false;
        case ClonePhase::kEndWait:
            // Every block went over: finish now rather than lose the read.
            OvertimeTick();
            return true;
        default:
            return CloseController();
    }
}

bool CloneTransfer::CloseController() {
    if (!portOpen_) {
        portOpen_ = !actions_.OpenPort().has_value();
    }
    if (portOpen_) {
        const std::uint8_t end[] = {kEndByte};
        actions_.Send(end);
        actions_.SetReceiveThreshold(0);
    }
    doneFlag_ = true;
    StopAllTimers();
    if (!finishedFlag_) {
        // The close waits for the end byte to go out; it completes on the next overtime tick.
        phase_ = ClonePhase::kClosing;
        actions_.StartTimer(CloneTimer::kOvertime, kEndTimerMs);
        return false;
    }
    if (portOpen_) {
        actions_.ClosePort();
        portOpen_ = false;
    }
    statusLog_ += "\n" + Text(TextId::kPortClosed) + "\n";
    ShowLog();
    Finish(completed_ ? CloneOutcome::kCompleted : CloneOutcome::kCancelled);
    return true;
}

void CloneTransfer::Finish(CloneOutcome outcome) {
    StopAllTimers();
    phase_ = ClonePhase::kClosed;
    if (mode_ == TransferMode::kRead && outcome != CloneOutcome::kCompleted) {
        model_.savedImage = snapshotBeforeRead_;
    }
    actions_.Finished(outcome);
}

void CloneTransfer::SetProgress(int value) {
    progress_ = value;
    SetLabel(ProgressLabel(value, model_.languageIndex));
    actions_.ProgressChanged(progress_, progressLabel_);
}

void CloneTransfer::SetLabel(const std::string& text) {
    // Every change of the label is logged.
    if (text != progressLabel_) {
        progressLabel_ = text;
        statusLog_ += text + "\n";
    }
}

void CloneTransfer::ShowLog() {
    actions_.StatusLogChanged(statusLog_);
}

void CloneTransfer::SetPanel(TextId textId) {
    actions_.StatusPanelChanged(Text(textId));
}

void CloneTransfer::StopAllTimers() {
    for (int t = 0; t < kCloneTimerCount; ++t) {
        actions_.StopTimer(static_cast<CloneTimer>(t));
    }
}

std::string CloneTransfer::Text(TextId id) const {
    return std::string(CatalogueText(id, model_.languageIndex));
}

}  // namespace rqm47
