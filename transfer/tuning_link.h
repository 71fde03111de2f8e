#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/radio_model.h"
#include "transfer/link.h"
#include "transfer/link_report.h"
#include "transfer/tuning_frames.h"

namespace rqm47 {

// The frame a tuning exchange sends next.
enum class TuningFrame {
    kHandshake,    // the handshake string; answered with 0x06 and one more byte
    kIdentify,     // 0x02; answered with the radio's 16-byte identification
    kIdentifyAck,  // 0x06; answered with 0x06
    kRecord,       // read: 'R' AH AL 0x10, answered with 4 header bytes and the record;
                   // write: 'W' AH AL 0x10 and the record, answered with 0x06
    kRecordAck,    // read only: 0x06 after each record, answered with 0x06
    kEnd,          // 'E'; no answer
};

// The tuning link with the radio, as a state machine: it reads records 240-252 (the tuning
// values) into the model's image, or writes them from it, one record per frame.
//
// It differs from the clone transfer on purpose: a reply is read as exactly the awaited count of
// bytes and what arrived beyond it stays waiting, where it is taken as the start of the next
// reply; the input is not emptied between frames; an answer other than 0x06 where an
// acknowledge is due makes the link send the same frame again; and the radio's identification
// is its record 208, compared with the image before a write (a difference is asked about) and
// the source of byte 6 of record 208 on a read.
//
// A read fills a staging copy and puts records 240-252 and byte 6 of record 208 into the image
// only when it completes. A frame answered wrongly more than kMaxRepeats times in a row counts
// as a failed step, so a line that keeps answering garbage ends in the Retry/Cancel question.
class TuningLink : public Link {
public:
    static constexpr int kMaxRepeats = 10;

    TuningLink(RadioModel& model, LinkActions& actions);

    void StartRead() override;
    void StartWrite() override;

    void OnBytesWaiting() override;
    void OnTimer(LinkTimer timer) override;
    // Retry/Cancel after a failure (Retry starts over from the handshake), or OK/Cancel when
    // the radio's frequency range differs from the image's (Cancel ends the link quietly).
    void OnAnswer(LinkAnswer answer) override;
    void OnPortError(std::string_view text) override;
    // Sends the end byte if the port is open and closes at once; a link whose end byte went out
    // already completes.
    bool RequestClose() override;

    LinkPhase phase() const override { return phase_; }
    TransferMode mode() const override { return mode_; }
    const std::string& statusLog() const override { return report_.log(); }
    const std::optional<TransferError>& error() const override { return error_; }

    TuningFrame frame() const { return frame_; }
    // The record of the current kRecord or kRecordAck frame.
    int record() const { return record_; }
    int expectedLength() const { return expectedLength_; }

private:
    void Begin(TransferMode mode);
    void OpenTuningLink();
    void Reset();
    void QueueSend();
    void SendTick();
    void HandleReply();
    void HandleAcknowledge(std::uint8_t reply);
    void Advance();
    void Fail(TransferError error);
    void OvertimeTick();
    void Complete();
    void Close(LinkOutcome outcome);
    void Finish(LinkOutcome outcome);
    void StopAllTimers();

    RadioModel& model_;
    LinkActions& actions_;
    LinkReport report_;
    TransferMode mode_ = TransferMode::kRead;
    LinkPhase phase_ = LinkPhase::kIdle;
    TuningFrame frame_ = TuningFrame::kHandshake;
    int record_ = kFirstTuningRecord;
    int expectedLength_ = 0;
    int repeats_ = 0;  // wrong acknowledges of the current frame in a row
    bool portOpen_ = false;
    RadioImage staging_;  // the records of a read in progress
    std::optional<TransferError> error_;
};

}  // namespace rqm47
