#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace rqm47 {

// While it lives, SIGINT (Ctrl+C) and SIGTERM no longer end the program at once: each arrives
// as stopRequested on the event loop, so a long run can end cleanly (a transfer sends its end
// byte and closes the port first). The handlers only write to a pipe. The previous handlers
// come back on destruction. One instance at a time; POSIX systems only (elsewhere it never
// signals).
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // The first signal that arrived, 0 while none did.
    int Received() const { return received_; }

signals:
    // Every SIGINT or SIGTERM, with its number.
    void stopRequested(int signalNumber);

private slots:
    void drain();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    int received_ = 0;
};

}  // namespace rqm47
