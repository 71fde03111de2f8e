#include "platform/port_names.h"

#include <QSerialPortInfo>
#include <algorithm>

#if defined(Q_OS_LINUX)
#include <grp.h>
#include <sys/stat.h>
#endif

namespace rqm47 {

QString StandardPortDevice(int number) {
#if defined(Q_OS_WIN)
    return QStringLiteral("COM%1").arg(number);
#elif defined(Q_OS_MACOS)
    QStringList devices;
    for (const SerialDevice& d : ListSerialDevices()) {
        if (d.device.startsWith(QLatin1String("/dev/cu.")) &&
            !d.device.contains(QLatin1String("Bluetooth"))) {
            devices << d.device;
        }
    }
    return number >= 1 && number <= devices.size() ? devices.at(number - 1) : QString();
#else
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

QString ResolvePortName(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && number >= kFirstStandardPort && number <= kLastStandardPort) {
        return StandardPortDevice(number);
    }
    return text;
}

std::vector<SerialDevice> ListSerialDevices() {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        devices.push_back({info.systemLocation(), info.description()});
    }
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return a.device < b.device; });
    return devices;
}

QString PermissionHint(const QString& device) {
#if defined(Q_OS_LINUX)
    struct stat info {};
    if (stat(device.toLocal8Bit().constData(), &info) != 0) {
        return {};
    }
    const group* owner = getgrgid(info.st_gid);
    const QString name = owner != nullptr ? QString::fromLocal8Bit(owner->gr_name)
                                          : QString::number(info.st_gid);
    return QStringLiteral(
               "%1 belongs to the group '%2'; to use it, join that group "
               "(sudo usermod -aG %2 $USER) and log in again")
        .arg(device, name);
#else
    Q_UNUSED(device);
    return {};
#endif
}

}  // namespace rqm47
