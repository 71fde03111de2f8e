#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/radio_model.h"
#include "model/text_id.h"
#include "transfer/clone_frames.h"
#include "transfer/link.h"
#include "transfer/link_report.h"

namespace rqm47 {

// The clone exchange with the radio, as a state machine. It reads records 0-231 of the radio
// into the model's image, or writes them from it, one frame per send timer tick and one reply
// per receive notification. Events come in through the On... calls and Start/RequestClose;
// everything it does goes out through LinkActions. It never blocks.
//
// A read fills a staging copy and replaces records 0-231 of the image only when it completes;
// a failed or cancelled read leaves the image and its snapshot as they were before the read.
class CloneTransfer : public Link {
public:
    // Step values besides the block records.
    static constexpr int kStepHandshake = -2;
    static constexpr int kStepIdentify = -1;
    static constexpr int kStepAcknowledge = -9;
    static constexpr int kStepEnd = 800;

    CloneTransfer(RadioModel& model, LinkActions& actions);

    // Start a read or a write of records 0-231; ignored while a transfer runs. A write first
    // makes the two adjustments of the options record. Once the port is open, StartRead takes
    // the model's snapshot itself (so a completed read counts as a change; callers do not take
    // it), and a read that does not complete puts the previous snapshot back.
    void StartRead() override;
    void StartWrite() override;

    // (Re)starts the transfer from the handshake: opens the port and queues the first frame.
    void TransferDatas();

    void OnBytesWaiting() override;
    void OnTimer(LinkTimer timer) override;
    // The answer to "Check Connection. Retry or Cancel?": Retry starts over.
    void OnAnswer(LinkAnswer answer) override;
    void OnPortError(std::string_view text) override;

    // The end byte goes out and, unless the transfer had finished, the close completes 200 ms
    // later.
    bool RequestClose() override;

    LinkPhase phase() const override { return phase_; }
    TransferMode mode() const override { return mode_; }
    int step() const { return step_; }
    int nextRecord() const { return nextRecord_; }
    int expectedLength() const { return expectedLength_; }
    bool doneFlag() const { return doneFlag_; }
    bool errorFlag() const { return errorFlag_; }
    bool finishedFlag() const { return finishedFlag_; }
    const std::string& statusLog() const override { return report_.log(); }
    int progress() const { return report_.progress(); }
    const std::string& progressLabel() const { return report_.label(); }
    const std::optional<TransferError>& error() const override { return error_; }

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
    void Finish(LinkOutcome outcome);
    void StopAllTimers();

    RadioModel& model_;
    LinkActions& actions_;
    LinkReport report_;
    TransferMode mode_ = TransferMode::kRead;
    LinkPhase phase_ = LinkPhase::kIdle;

    int dataStep_ = kFirstBlockRecord;
    int exitStep_ = kLastBlockRecord;
    int nextRecord_ = kStepHandshake;
    int step_ = kStepHandshake;
    bool doneFlag_ = false;
    bool errorFlag_ = false;
    std::uint8_t expectedLength_ = 0;
    bool finishedFlag_ = false;

    bool portOpen_ = false;
    bool replyPending_ = false;  // the threshold was reached during the send pause
    bool completed_ = false;     // the completion was reported
    RadioImage staging_;         // the blocks of a read in progress
    RadioImage snapshotBeforeRead_;
    std::optional<TransferError> error_;
};

}  // namespace rqm47
