#pragma once

#include <QObject>
#include <QString>

namespace rqm47 {

// Finds out, without blocking, which of the standard ports 1-4 can be opened: each is opened
// at 19200 8N1, sent "ATI1" and a carriage return, held for 200 ms and closed. All four are
// probed at once; `probed` comes for each as its result is known, then `finished`.
class PortProbe : public QObject {
    Q_OBJECT

public:
    explicit PortProbe(QObject* parent = nullptr);

    // Probes the given devices (index 0 is port 1); an empty name fails at once.
    void Start(const QStringList& devices);
    bool IsFinished() const { return pending_ == 0; }

signals:
    void probed(int port, bool usable);
    void finished();

private:
    void Report(int port, bool usable);

    int pending_ = 0;
};

}  // namespace rqm47
