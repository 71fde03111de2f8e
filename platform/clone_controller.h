#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>

#include "platform/serial_port.h"
#include "transfer/clone_transfer.h"

namespace rqm47 {

// Runs a clone transfer on the interface thread: the port's receive notifications and one
// QTimer per named timer drive the CloneTransfer state machine; what it shows comes out as
// signals. Nothing blocks.
//
// The window connects the signals, calls startRead or startWrite and, when asked, shows the
// Retry/Cancel question and passes the answer to answer() (from inside the slot or later).
// After readCompleted it runs LoadBandLimits and RefreshAllChannels and fills its grid.
// `finished` comes last, from the event loop, so its slot may delete the controller.
class CloneController : public QObject, private CloneActions, private SerialPortListener {
    Q_OBJECT

public:
    // `model` must outlive the controller. `port` should be closed; it must outlive the
    // controller unless it is a QObject (a QtSerialPort), which may be deleted first.
    CloneController(RadioModel& model, SerialPort& port, QObject* parent = nullptr);
    ~CloneController() override;

    void startRead();
    void startWrite();
    // The user's answer to retryOrCancelAsked; it takes effect on the next turn of the loop.
    void answer(RetryAnswer answer);
    // Closing the controller: sends the end byte; returns false when the close completes
    // later (with `finished`).
    bool requestClose();

    const CloneTransfer& transfer() const { return transfer_; }

signals:
    void statusLogChanged(const QString& statusLog);
    void statusPanelChanged(const QString& text);
    void progressChanged(int value, const QString& label);
    void retryOrCancelAsked(const QString& question);
    // A message box: the completion message (no icon) or the port's error (exclamation icon).
    void messageShown(const QString& text, bool exclamation);
    void readCompleted();
    void finished(rqm47::CloneOutcome outcome);

private:
    // CloneActions
    std::optional<std::string> OpenPort() override;
    void ClosePort() override;
    void Send(std::span<const std::uint8_t> bytes) override;
    void EmptyInput() override;
    void EmptyOutput() override;
    void SetReceiveThreshold(int count) override;
    ByteVector ReadWaiting() override;
    void StartTimer(CloneTimer timer, int milliseconds) override;
    void StopTimer(CloneTimer timer) override;
    void StatusLogChanged(const std::string& statusLog) override;
    void StatusPanelChanged(std::string_view text) override;
    void ProgressChanged(int value, const std::string& label) override;
    void AskRetryCancel(std::string_view question) override;
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    void ReadCompleted() override;
    void Finished(CloneOutcome outcome) override;

    // SerialPortListener
    void OnReceiveThreshold() override;
    void OnPortError(const std::string& text) override;

    SerialPort* port_;  // null once a QObject port was deleted
    CloneTransfer transfer_;
    std::array<QTimer, kCloneTimerCount> timers_;
};

}  // namespace rqm47

Q_DECLARE_METATYPE(rqm47::CloneOutcome)
