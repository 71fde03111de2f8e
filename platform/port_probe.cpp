/*
 * Finds out which of the given devices can be opened and written to as serial ports, probing all
 * of them at once without blocking. Each device is opened, sent a short query and, after a fixed
 * hold, closed. Its result then goes through Report, which emits probed and counts pending_ down
 * to zero, when finished follows. Devices that fail before the hold are reported on a zero-delay
 * timer, so every result arrives from the event loop after Start returns.
 */
#include "platform/port_probe.h"

#include <QSerialPort>
#include <QTimer>
#include <memory>

namespace rqm47 {
namespace {

constexpr int kProbeHoldMs = 200;
constexpr qint32 kProbeBaudRate = 19200;

}  // namespace

PortProbe::PortProbe(QObject* parent) : QObject(parent) {}

void PortProbe::Start(const QStringList& devices) {
    // Set to the full count before any report can run, so finished comes only after the last
    // device.
    pending_ = static_cast<int>(devices.size());
    for (int i = 0; i < devices.size(); ++i) {
        const int port = i + 1;
        const QString& device = devices.at(i);
        if (device.isEmpty()) {
            QTimer::singleShot(0, this, [this, port] { Report(port, false); });
            continue;
        }
        auto* serial = new QSerialPort(device, this);
        serial->setBaudRate(kProbeBaudRate);
        serial->setDataBits(QSerialPort::Data8);
        serial->setParity(QSerialPort::NoParity);
        serial->setStopBits(QSerialPort::OneStop);
        if (!serial->open(QIODevice::ReadWrite)) {
            serial->deleteLater();
            QTimer::singleShot(0, this, [this, port] { Report(port, false); });
            continue;
        }
        // Pseudo-terminals and some adapters refuse modem-control calls; only a failure to
        // read or write, or a device that went away, makes the port unusable.
        auto failed = std::make_shared<bool>(false);
        // The flag is shared because both this handler and the hold timer use it after Start has
        // returned.
        connect(serial, &QSerialPort::errorOccurred, this, [failed](QSerialPort::SerialPortError error) {
            *failed = *failed || error == QSerialPort::ReadError ||
                      error == QSerialPort::WriteError || error == QSerialPort::ResourceError;
        });
        // Counts as written only when all five bytes were queued.
        const bool written = serial->write("ATI1\r") == 5;
        QTimer::singleShot(kProbeHoldMs, this, [this, serial, port, written, failed] {
            const bool usable = written && !*failed;
            serial->close();
            serial->deleteLater();
            Report(port, usable);
        });
    }
    // With no devices no Report ever runs, so finished is queued directly.
    if (devices.isEmpty()) {
        QTimer::singleShot(0, this, &PortProbe::finished);
    }
}

void PortProbe::Report(int port, bool usable) {
    emit probed(port, usable);
    if (--pending_ == 0) {
        emit finished();
    }
}

}  // namespace rqm47
