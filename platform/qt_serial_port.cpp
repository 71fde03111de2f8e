#include "platform/qt_serial_port.h"

#include <QMetaObject>
#include <algorithm>

#include "platform/port_names.h"

#if defined(Q_OS_UNIX)
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace rqm47 {
namespace {

std::vector<std::uint8_t> ToBytes(const QByteArray& data) {
    return {data.begin(), data.end()};
}

// Failures that end the use of an open port. The rest are harmless here: pseudo-terminals
// refuse modem-control calls (UnsupportedOperation, Unknown "Inappropriate ioctl"), and
// NotOpen and Timeout are answers to calls, not events.
bool IsFatal(QSerialPort::SerialPortError error) {
    return error == QSerialPort::ReadError || error == QSerialPort::WriteError ||
           error == QSerialPort::ResourceError;
}

QString FailureText(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ReadError:
            return QStringLiteral("reading failed; the device is gone or the cable was pulled");
        case QSerialPort::WriteError:
            return QStringLiteral("writing failed; the device is gone or the cable was pulled");
        default:
            return QStringLiteral("the device is gone or the cable was pulled");
    }
}

// Whether `device` is something other than a terminal (a regular file, a folder, /dev/null),
// which no serial setting fits. A device that cannot be examined is left to the opening.
bool IsNotATerminal(const QString& device, bool mayOpen) {
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        return false;
    }
    if (!S_ISCHR(info.st_mode)) {
        return true;
    }
    if (!mayOpen) {
        return false;
    }
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool terminal = ::isatty(fd) != 0;
    ::close(fd);
    return !terminal;
#else
    Q_UNUSED(device);
    Q_UNUSED(mayOpen);
    return false;
#endif
}

constexpr char kNotASerialPort[] = "not a serial port";

}  // namespace

QtSerialPort::QtSerialPort(QString device, QObject* parent)
    : QObject(parent), device_(std::move(device)) {
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onErrorOccurred);
}

QtSerialPort::~QtSerialPort() {
    port_.disconnect(this);
    if (port_.isOpen()) {
        port_.close();
    }
}

std::string QtSerialPort::name() const {
    return device_.toStdString();
}

std::optional<std::string> QtSerialPort::Open() {
    Close();
    ++generation_;
    failed_ = false;
    threshold_ = 0;
    port_.setPortName(device_);
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(kInputBufferSize);
    if (IsNotATerminal(device_, false)) {
        return QStringLiteral("%1: %2").arg(device_, QLatin1String(kNotASerialPort)).toStdString();
    }
    opening_ = true;
    const bool opened = port_.open(QIODevice::ReadWrite);
    opening_ = false;
    if (!opened) {
        QString text = port_.errorString();
        const QSerialPort::SerialPortError error = port_.error();
        if (error == QSerialPort::PermissionError) {
            if (const auto access = DeviceAccessOf(device_)) {
                text = RefusedPortText(text, *access);
            }
        } else if (error != QSerialPort::DeviceNotFoundError && IsNotATerminal(device_, true)) {
            text = QLatin1String(kNotASerialPort);
        }
        port_.clearError();
        return QStringLiteral("%1: %2").arg(device_, text).toStdString();
    }
#if defined(Q_OS_UNIX)
    termios settings{};
    if (tcgetattr(static_cast<int>(port_.handle()), &settings) == 0) {
        settings.c_iflag |= IGNBRK;
        tcsetattr(static_cast<int>(port_.handle()), TCSANOW, &settings);
    }
#endif
    port_.clear(QSerialPort::AllDirections);
    port_.clearError();
    return std::nullopt;
}

void QtSerialPort::Close() {
    threshold_ = 0;
    if (port_.isOpen()) {
        port_.flush();  // what was written still goes out
        port_.close();
    }
    port_.clearError();
}

bool QtSerialPort::IsOpen() const {
    return port_.isOpen();
}

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (!port_.isOpen()) {
        return false;
    }
    // The bytes reach the system on the next turn of the event loop, so emptying the input
    // right after a write cannot throw away an answer that came back at once (as it can from
    // a pseudo-terminal).
    const qint64 written =
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return written == static_cast<qint64>(bytes.size());
}

void QtSerialPort::ClearInput() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Input);
    }
}

void QtSerialPort::ClearOutput() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Output);
    }
}

int QtSerialPort::BytesWaiting() const {
    return port_.isOpen() ? static_cast<int>(port_.bytesAvailable()) : 0;
}

std::vector<std::uint8_t> QtSerialPort::ReadAll() {
    return port_.isOpen() ? ToBytes(port_.readAll()) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> QtSerialPort::Read(int maxBytes) {
    if (!port_.isOpen() || maxBytes <= 0) {
        return {};
    }
    return ToBytes(port_.read(maxBytes));
}

void QtSerialPort::SetReceiveThreshold(int count) {
    threshold_ = std::max(0, count);
}

void QtSerialPort::SetListener(SerialPortListener* listener) {
    listener_ = listener;
}

void QtSerialPort::onReadyRead() {
    if (listener_ != nullptr && threshold_ > 0 && port_.bytesAvailable() >= threshold_) {
        listener_->OnReceiveThreshold();
    }
}

void QtSerialPort::onErrorOccurred(QSerialPort::SerialPortError error) {
    if (opening_ || !IsFatal(error)) {
        return;
    }
    // The system's text is no help here: after a pseudo-terminal hangs up it names whatever
    // failed last ("Inappropriate ioctl for device").
    const QString text = FailureText(error);
    port_.clearError();
    if (failed_) {
        return;  // a vanished pseudo-terminal repeats its failure in a tight loop
    }
    failed_ = true;
    // Closing inside QSerialPort's own notification is unsafe; close and report from the loop.
    const int generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, text] {
            if (generation != generation_) {
                return;
            }
            Close();
            if (listener_ != nullptr) {
                listener_->OnPortError(QStringLiteral("%1: %2").arg(device_, text).toStdString());
            }
        },
        Qt::QueuedConnection);
}

}  // namespace rqm47
