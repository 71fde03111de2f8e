#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

#include "model/radio_model.h"
#include "platform/serial_port.h"
#include "transfer/link.h"

namespace rqm47 {

// Which exchange a LinkController runs.
enum class LinkKind {
    kClone,   // records 0-231, Read from Radio / Write to Radio
    kTuning,  // records 240-252, the service window's Read and Write
};

// Runs an exchange with the radio on the interface thread: the port's receive notifications
// and one QTimer per named timer drive the state machine (CloneTransfer or TuningLink); what it
// shows comes out as signals. Nothing blocks.
//
// The caller connects the signals, calls startRead or startWrite and, when asked, shows the
// question and passes the answer to answer() (from inside the slot or later). After
// readCompleted it refreshes what shows the image. `finished` comes last, from the event loop,
// so its slot may delete the controller.
class LinkController : public QObject, private LinkActions, private SerialPortListener {
    Q_OBJECT

public:
    // `model` must outlive the controller. `port` should be closed; it must outlive the
    // controller unless it is a QObject (a QtSerialPort), which may be deleted first.
    LinkController(RadioModel& model, SerialPort& port, LinkKind kind, QObject* parent = nullptr);
    ~LinkController() override;

    // Closing the controller: sends the end byte; returns false when the close completes
    // later (with `finished`).
    bool RequestClose();

    LinkKind Kind() const { return kind_; }
    const rqm47::Link& Link() const { return *link_; }

public slots:
    void startRead();
    void startWrite();
    // The user's answer to questionAsked; it takes effect on the next turn of the loop.
    void answer(rqm47::LinkAnswer answer);

signals:
    void statusLogChanged(const QString& statusLog);
    void statusPanelChanged(const QString& text);
    void progressChanged(int value, const QString& label);
    // Retry/Cancel (kCheckConnection) or OK/Cancel (kFrequencyRangeChanged).
    void questionAsked(rqm47::LinkQuestion question, const QString& text);
    // A message box: the completion message, or the port's error (exclamation icon).
    void messageShown(const QString& text, rqm47::MessageIcon icon);
    void readCompleted();
    void finished(rqm47::LinkOutcome outcome);

private:
    // LinkActions
    std::optional<std::string> OpenPort() override;
    void ClosePort() override;
    void Send(std::span<const std::uint8_t> bytes) override;
    void EmptyInput() override;
    void EmptyOutput() override;
    void SetReceiveThreshold(int count) override;
    ByteVector ReadWaiting() override;
    ByteVector Read(int count) override;
    void StartTimer(LinkTimer timer, int milliseconds) override;
    void StopTimer(LinkTimer timer) override;
    void StatusLogChanged(const std::string& statusLog) override;
    void StatusPanelChanged(std::string_view text) override;
    void ProgressChanged(int value, const std::string& label) override;
    void Ask(LinkQuestion question, std::string_view text) override;
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    void ReadCompleted() override;
    void Finished(LinkOutcome outcome) override;

    // SerialPortListener
    void OnReceiveThreshold() override;
    void OnPortError(const std::string& text) override;

    SerialPort* port_;  // null once a QObject port was deleted
    LinkKind kind_;
    std::unique_ptr<rqm47::Link> link_;
    std::array<QTimer, kLinkTimerCount> timers_;
};

}  // namespace rqm47

Q_DECLARE_METATYPE(rqm47::LinkOutcome)
Q_DECLARE_METATYPE(rqm47::LinkQuestion)
Q_DECLARE_METATYPE(rqm47::MessageIcon)
