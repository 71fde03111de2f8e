#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>

#include "platform/serial_port.h"

namespace rqm47 {

// SerialPort over QSerialPort. Works with real serial devices and with pseudo-terminals: the
// modem-control calls a pseudo-terminal refuses are ignored, and when the other side goes away
// the port is closed and the failure reported once.
//
// QSerialPort has no break notification, so OnBreak never comes; on POSIX systems the port
// ignores breaks, so a break never shows up as a data byte either.
class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT

public:
    explicit QtSerialPort(QString device, QObject* parent = nullptr);
    ~QtSerialPort() override;

    std::string name() const override;
    std::optional<std::string> Open() override;
    void Close() override;
    bool IsOpen() const override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    void ClearInput() override;
    void ClearOutput() override;
    int BytesWaiting() const override;
    std::vector<std::uint8_t> ReadAll() override;
    std::vector<std::uint8_t> Read(int maxBytes) override;
    void SetReceiveThreshold(int count) override;
    void SetListener(SerialPortListener* listener) override;

private slots:
    void onReadyRead();
    void onErrorOccurred(QSerialPort::SerialPortError error);

private:

    QString device_;
    QSerialPort port_;
    SerialPortListener* listener_ = nullptr;
    int threshold_ = 0;
    bool opening_ = false;
    bool failed_ = false;  // a failure was seen since the last open
    int generation_ = 0;   // counts opens, so a late failure report of an old one is dropped
};

}  // namespace rqm47
