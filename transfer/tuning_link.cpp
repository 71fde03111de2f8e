/*
 * Runs the tuning exchange. A start opens the port and queues the handshake. Each send tick builds
 * the frame named by frame_, sends it, and arms the receive threshold and the reply timeout. A
 * threshold notification waits 20 ms; then HandleReply reads exactly the awaited count, and
 * Advance picks the next frame and record. Every failure (a short reply, too many wrong
 * acknowledges, a port error, a timeout) passes through the overtime timer into the Retry/Cancel
 * question. After the last record the end byte goes out, and Complete copies the staged records
 * into the image on a read and closes the port.
 */
#include "transfer/tuning_link.h"

#include <algorithm>
#include <utility>

namespace rqm47 {
namespace {

constexpr int kHandshakeReplyLength = 2;
constexpr int kAckReplyLength = 1;
// Four header bytes plus the 16 record bytes; the record's bytes start at offset kFrameHeaderSize.
constexpr int kRecordReplyLength = kFrameHeaderSize + kRecordSize;  // 20

}  // namespace

TuningLink::TuningLink(RadioModel& model, LinkActions& actions)
    : model_(model), actions_(actions), report_(actions, model.languageIndex) {}

void TuningLink::StartRead() {
    Begin(TransferMode::kRead);
}

void TuningLink::StartWrite() {
    Begin(TransferMode::kWrite);
}

void TuningLink::Begin(TransferMode mode) {
    // A second start while the link runs is dropped, so mode_ cannot change in the middle of an
    // exchange.
    if (running()) {
        return;
    }
    mode_ = mode;
    OpenTuningLink();
}

void TuningLink::OpenTuningLink() {
    // Timers left from a failed attempt are stopped first, so a tick from that attempt cannot act
    // on a Retry. error_ is cleared so that it describes only this attempt.
    StopAllTimers();
    error_.reset();
    if (const auto error = actions_.OpenPort()) {
        portOpen_ = false;
        error_ = TransferError{TransferErrorKind::kPortUnavailable, *error};
        actions_.ShowMessage(*error, MessageIcon::kExclamation);
        // Finish, not Close: the port is not open and nothing was sent, so there is no end byte
        // and no port-closed line.
        Finish(LinkOutcome::kPortFailed);
        return;
    }
    portOpen_ = true;
    report_.Restart();
    Reset();
    report_.Show();
    QueueSend();
}

void TuningLink::Reset() {
    StopAllTimers();
    frame_ = TuningFrame::kHandshake;
    record_ = kFirstTuningRecord;
    expectedLength_ = 0;
    repeats_ = 0;
    // Staging starts as a copy of the whole image; only records 240-252 and byte 6 of record 208
    // are taken back from it in Complete.
    staging_ = model_.radioImage;
}

void TuningLink::QueueSend() {
    phase_ = LinkPhase::kSendQueued;
    actions_.StartTimer(LinkTimer::kSend, kSendTimerMs);
}

void TuningLink::SendTick() {
    // A send tick in any other phase is ignored, for example one that arrives after a failure.
    if (phase_ != LinkPhase::kSendQueued) {
        return;
    }
    ByteVector frame;
    switch (frame_) {
        case TuningFrame::kHandshake:
            frame = HandshakeFrame();
            expectedLength_ = kHandshakeReplyLength;
            // The opening lines are logged only on the first handshake try, not each time a wrong
            // acknowledge resends it.
            if (repeats_ == 0) {
                report_.AppendLine(TextId::kOpeningPort);
                report_.AppendLine(TextId::kTransferringBlocks);
            }
            break;
        case TuningFrame::kIdentify:
            frame = {kIdentify};
            expectedLength_ = kTuningIdentificationSize;
            break;
        case TuningFrame::kIdentifyAck:
        case TuningFrame::kRecordAck:
            frame = {kAck};
            expectedLength_ = kAckReplyLength;
            break;
        case TuningFrame::kRecord:
            if (mode_ == TransferMode::kRead) {
                frame = RecordReadFrame(record_);
                expectedLength_ = kRecordReplyLength;
            } else {
                frame = RecordWriteFrame(model_.radioImage, record_);
                expectedLength_ = kAckReplyLength;
            }
            break;
        case TuningFrame::kEnd:
            frame = {kEndByte};
            // A threshold of 0 disables the receive notification, because the end byte gets no
            // answer.
            expectedLength_ = 0;
            break;
    }
    actions_.Send(frame);
    actions_.SetReceiveThreshold(expectedLength_);
    if (frame_ == TuningFrame::kEnd) {
        // A short pause lets the end byte go out before the port closes.
        phase_ = LinkPhase::kEndWait;
        actions_.StartTimer(LinkTimer::kSendPause, kPauseMs);
    } else {
        phase_ = LinkPhase::kAwaitingReply;
        actions_.StartTimer(LinkTimer::kOvertime, kReplyTimeoutMs);
    }
    report_.Show();
    report_.SetPanel(TextId::kStatusTransferring);
}

void TuningLink::OnBytesWaiting() {
    if (phase_ != LinkPhase::kAwaitingReply) {
        return;  // late, or after a failure
    }
    // The reply timeout is stopped and the phase moves on, so OvertimeTick cannot fail the step
    // during the read pause.
    actions_.StopTimer(LinkTimer::kOvertime);
    phase_ = LinkPhase::kReadPause;
    actions_.StartTimer(LinkTimer::kReadPause, kPauseMs);
}

void TuningLink::OnTimer(LinkTimer timer) {
    switch (timer) {
        case LinkTimer::kSend:
            SendTick();
            break;
        case LinkTimer::kReadPause:
            if (phase_ == LinkPhase::kReadPause) {
                HandleReply();
            }
            break;
        case LinkTimer::kSendPause:
            if (phase_ == LinkPhase::kEndWait) {
                Complete();
            }
            break;
        case LinkTimer::kOvertime:
            OvertimeTick();
            break;
        case LinkTimer::kCount:
            break;
    }
}

void TuningLink::HandleReply() {
    // Exactly the awaited count: whatever came beyond it is the start of the next reply.
    const ByteVector reply = actions_.Read(expectedLength_);
    // Read returns at most the awaited count, so only a short reply can fail here.
    if (static_cast<int>(reply.size()) != expectedLength_) {
        Fail({TransferErrorKind::kWrongReply});
        return;
    }
    if (frame_ == TuningFrame::kIdentify) {
        if (mode_ == TransferMode::kRead) {
            // On a read, only byte 6 of the 16 is kept, and only in staging until the read
            // completes.
            staging_.Set(kIdentificationRecord, kRefreshedIdentificationByte,
                         reply[kRefreshedIdentificationByte]);
        } else if (!std::ranges::equal(reply, model_.radioImage.Record(kIdentificationRecord))) {
            phase_ = LinkPhase::kConfirming;
            actions_.Ask(LinkQuestion::kFrequencyRangeChanged,
                         report_.Text(TextId::kFrequencyRangeChanged));
            return;
        }
        Advance();
    } else if (frame_ == TuningFrame::kRecord && mode_ == TransferMode::kRead) {
        for (int i = 0; i < kRecordSize; ++i) {
            // The record follows the header. For example, byte 0 of the record is reply byte
            // kFrameHeaderSize, the fifth byte.
            staging_.Set(record_, i, reply[static_cast<std::size_t>(kFrameHeaderSize + i)]);
        }
        Advance();
    } else {
        // The handshake, the acknowledge frames and write frames are judged by their first byte
        // only; the handshake's second byte is read and dropped.
        HandleAcknowledge(reply.front());
        // Below the limit, a wrong acknowledge falls through to QueueSend with frame_ unchanged,
        // so the same frame goes out again. Over the limit, Fail has set kFailing and nothing is
        // queued.
        if (phase_ == LinkPhase::kFailing) {
            return;
        }
    }
    QueueSend();
}

void TuningLink::HandleAcknowledge(std::uint8_t reply) {
    if (reply == kAck) {
        Advance();
        return;
    }
    // Anything else: the same frame goes out again, a limited number of times.
    if (++repeats_ > kMaxRepeats) {
        Fail({TransferErrorKind::kWrongReply});
    }
}

void TuningLink::Advance() {
    repeats_ = 0;
    // A record is done after its acknowledge on a read, or once its write frame is answered with
    // 0x06.
    const bool recordDone =
        frame_ == TuningFrame::kRecordAck ||
        (frame_ == TuningFrame::kRecord && mode_ == TransferMode::kWrite);
    if (recordDone) {
        report_.SetProgress(ProgressPercent(record_, kFirstTuningRecord, kLastTuningRecord));
    }
    switch (frame_) {
        case TuningFrame::kHandshake:
            frame_ = TuningFrame::kIdentify;
            break;
        case TuningFrame::kIdentify:
            frame_ = TuningFrame::kIdentifyAck;
            break;
        case TuningFrame::kIdentifyAck:
            frame_ = TuningFrame::kRecord;
            record_ = kFirstTuningRecord;
            break;
        case TuningFrame::kRecord:
        case TuningFrame::kRecordAck:
            // For a read of record 240 the frames run kRecord, then kRecordAck, then kRecord 241.
            // A write goes from kRecord 240 straight to kRecord 241. After record 252 comes kEnd.
            if (!recordDone) {
                frame_ = TuningFrame::kRecordAck;
            } else if (record_ == kLastTuningRecord) {
                frame_ = TuningFrame::kEnd;
            } else {
                frame_ = TuningFrame::kRecord;
                ++record_;
            }
            break;
        case TuningFrame::kEnd:
            break;
    }
}

void TuningLink::Fail(TransferError error) {
    error_ = std::move(error);
    StopAllTimers();
    phase_ = LinkPhase::kFailing;
    // The failure is reported through the overtime timer 1 ms later. OvertimeTick sees kFailing
    // and keeps the error stored here.
    actions_.StartTimer(LinkTimer::kOvertime, kFailureTimerMs);
}

void TuningLink::OvertimeTick() {
    if (phase_ != LinkPhase::kAwaitingReply && phase_ != LinkPhase::kFailing) {
        return;
    }
    StopAllTimers();
    // Only a timeout while awaiting a reply sets kNoReply; a failing tick keeps the error that
    // Fail stored.
    if (phase_ == LinkPhase::kAwaitingReply) {
        error_ = TransferError{TransferErrorKind::kNoReply};
    }
    phase_ = LinkPhase::kAsking;
    report_.AskRetryOrCancel();
}

void TuningLink::OnAnswer(LinkAnswer answer) {
    if (phase_ == LinkPhase::kConfirming) {
        if (answer == LinkAnswer::kProceed) {
            // OK moves from kIdentify to kIdentifyAck and sends on, as a matching identification
            // would.
            Advance();
            QueueSend();
        } else {
            error_ = TransferError{TransferErrorKind::kRangeChanged};
            // The error is set before Close, so the cancelled outcome carries kRangeChanged.
            Close(LinkOutcome::kCancelled);
        }
    } else if (phase_ == LinkPhase::kAsking) {
        if (answer == LinkAnswer::kProceed) {
            OpenTuningLink();  // the same exchange again, from the handshake
        } else {
            Close(LinkOutcome::kCancelled);
        }
    }
}

void TuningLink::OnPortError(std::string_view text) {
    // The port is already closed, so clearing portOpen_ makes Close send nothing and not close the
    // port again.
    portOpen_ = false;
    switch (phase_) {
        case LinkPhase::kSendQueued:
        case LinkPhase::kAwaitingReply:
        case LinkPhase::kReadPause:
            report_.Append(text);
            report_.Append("\n");
            Fail({TransferErrorKind::kPortFailed, std::string(text)});
            break;
        default:
            break;  // over, or waiting for the user; the close copes with a closed port
    }
}

bool TuningLink::RequestClose() {
    switch (phase_) {
        case LinkPhase::kIdle:
        case LinkPhase::kClosed:
            break;
        case LinkPhase::kEndWait:
            Complete();  // every record went over: keep them
            break;
        default:
            Close(LinkOutcome::kCancelled);
            break;
    }
    // Always true: every branch has run to Finished before returning, unless the link was idle or
    // closed already.
    return true;
}

void TuningLink::Complete() {
    StopAllTimers();
    if (mode_ == TransferMode::kRead) {
        for (int r = kFirstTuningRecord; r <= kLastTuningRecord; ++r) {
            model_.radioImage.SetRecord(r, staging_.Record(r));
        }
        model_.radioImage.Set(kIdentificationRecord, kRefreshedIdentificationByte,
                              staging_.At(kIdentificationRecord, kRefreshedIdentificationByte));
    }
    const TextId completed =
        mode_ == TransferMode::kRead ? TextId::kReadingCompleted : TextId::kWritingCompleted;
    report_.Append(report_.Text(completed));
    // The port is closed before the message box. Close then finds portOpen_ false and sends no
    // second end byte.
    if (portOpen_) {
        actions_.ClosePort();
        portOpen_ = false;
    }
    actions_.ShowMessage(report_.Text(completed), MessageIcon::kInformation);
    if (mode_ == TransferMode::kRead) {
        actions_.ReadCompleted();
    }
    Close(LinkOutcome::kCompleted);
}

void TuningLink::Close(LinkOutcome outcome) {
    StopAllTimers();
    if (portOpen_) {
        // A completed exchange sent its end byte in SendTick; a cancelled one sends it here.
        if (outcome != LinkOutcome::kCompleted) {
            // The radio leaves its tuning mode as after a completed exchange.
            const std::uint8_t end[] = {kEndByte};
            actions_.Send(end);
        }
        actions_.SetReceiveThreshold(0);
        actions_.ClosePort();
        portOpen_ = false;
    }
    // The completion text is appended without a line break, so the port-closed line is put on a
    // line of its own.
    if (!report_.log().empty() && report_.log().back() != '\n') {
        report_.Append("\n");
    }
    report_.AppendLine(TextId::kPortClosed);
    report_.Show();
    report_.SetPanel(TextId::kStatusComplete);
    Finish(outcome);
}

void TuningLink::Finish(LinkOutcome outcome) {
    // Finish is also reached without Close, when the port cannot be opened, so it stops the timers
    // itself.
    StopAllTimers();
    phase_ = LinkPhase::kClosed;
    actions_.Finished(outcome);
}

void TuningLink::StopAllTimers() {
    // Each index below kCount is a named timer, so every timer is stopped.
    for (int t = 0; t < kLinkTimerCount; ++t) {
        actions_.StopTimer(static_cast<LinkTimer>(t));
    }
}

}  // namespace rqm47
