/*
 * Turns what a user types as a serial port into a device name, lists the serial devices present
 * and explains a refused port. ResolvePortName maps port numbers and COM names through
 * StandardPortDevice, which on macOS depends on the sorted list from ListSerialDevices.
 * DeviceAccessOf gathers a Unix device's owner, group and mode and the user's rights.
 * RefusedPortText and ModeText turn these into a message.
 */
#include "platform/port_names.h"

#include <QFile>
#include <QSerialPortInfo>
#include <algorithm>

#if defined(Q_OS_UNIX)
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rqm47 {

QString StandardPortDevice(int number) {
#if defined(Q_OS_WIN)
    return QStringLiteral("COM%1").arg(number);
#elif defined(Q_OS_MACOS)
    // On macOS the number is a 1-based index into the sorted /dev/cu. devices without Bluetooth in
    // their name; out of range gives an empty string.
    QStringList devices;
    for (const SerialDevice& d : ListSerialDevices()) {
        if (d.device.startsWith(QLatin1String("/dev/cu.")) &&
            !d.device.contains(QLatin1String("Bluetooth"))) {
            devices << d.device;
        }
    }
    return number >= 1 && number <= devices.size() ? devices.at(number - 1) : QString();
#else
    // Number 1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

QString ResolvePortName(const QString& text) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // "3" and "com3" both give COM3 on Windows and /dev/ttyS2 on non-macOS Unix.
    if (isNumber && number >= kFirstStandardPort && number <= kLastStandardPort) {
        return StandardPortDevice(number);
    }
    for (int n = kFirstStandardPort; n <= kLastStandardPort; ++n) {
        if (text.compare(QStringLiteral("COM%1").arg(n), Qt::CaseInsensitive) == 0) {
            return StandardPortDevice(n);
        }
    }
#if defined(Q_OS_WIN)
    return text;
#else
    // Other bare names get /dev/ prepended, e.g. "ttyUSB0" gives "/dev/ttyUSB0"; an empty text or
    // any path is returned as typed.
    if (text.isEmpty() || text.contains(QLatin1Char('/'))) {
        return text;
    }
    return QStringLiteral("/dev/") + text;
#endif
}

std::vector<SerialDevice> ListSerialDevices() {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        devices.push_back({info.systemLocation(), info.description()});
    }
    // Sorting by path fixes the order in which StandardPortDevice numbers devices on macOS.
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return a.device < b.device; });
    return devices;
}

std::optional<DeviceAccess> DeviceAccessOf(const QString& device) {
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        return std::nullopt;
    }
    DeviceAccess access;
    // access() checks with the real user and group IDs, while inGroup below also accepts the
    // effective group.
    access.mayReadWrite = ::access(path.constData(), R_OK | W_OK) == 0;
    access.mode = static_cast<unsigned>(info.st_mode);
    access.groupIsRoot = info.st_gid == 0;
    const passwd* owner = ::getpwuid(info.st_uid);
    access.owner = owner != nullptr ? QString::fromLocal8Bit(owner->pw_name)
                                    : QString::number(info.st_uid);
    const group* deviceGroup = ::getgrgid(info.st_gid);
    access.group = deviceGroup != nullptr ? QString::fromLocal8Bit(deviceGroup->gr_name)
                                          : QString::number(info.st_gid);
    // The first getgroups call only counts the supplementary groups; an error result of -1 becomes
    // an empty list.
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(0, ::getgroups(0, nullptr))));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    groups.resize(static_cast<std::size_t>(std::max(0, count)));
    access.inGroup = ::getegid() == info.st_gid ||
                     std::find(groups.begin(), groups.end(), info.st_gid) != groups.end();
    return access;
#else
    Q_UNUSED(device);
    return std::nullopt;
#endif
}

QString RefusedPortText(const QString& systemText, const DeviceAccess& access) {
    // If the permissions allow reading and writing, the refusal is not about access.
    if (access.mayReadWrite) {
        return QStringLiteral("in use by another program");
    }
    constexpr unsigned kGroupReadWrite = 060;
    // 060 is the group read and write bits; the join-the-group hint is given only when that group
    // could grant access, is not root and the user is not already in it.
    if ((access.mode & kGroupReadWrite) == kGroupReadWrite && !access.groupIsRoot &&
        !access.inGroup) {
        return QStringLiteral(
                   "%1 (the device belongs to the group '%2'; to use it, join that group "
                   "(sudo usermod -aG %2 $USER) and log in again)")
            .arg(systemText, access.group);
    }
    return QStringLiteral("%1 (the device is owned by %2, group %3, with mode %4; ask its owner "
                          "or the administrator for read and write access)")
        .arg(systemText, access.owner, access.group, ModeText(access.mode));
}

QString ModeText(unsigned mode) {
    constexpr unsigned kTypeMask = 0170000;
    constexpr struct {
        unsigned type;
        char letter;
    } kTypes[] = {{0140000, 's'}, {0120000, 'l'}, {0100000, '-'}, {0060000, 'b'},
                  {0040000, 'd'}, {0020000, 'c'}, {0010000, 'p'}};
    // A mode whose type matches no entry keeps the leading '?'.
    QString text(QLatin1Char('?'));
    for (const auto& t : kTypes) {
        if ((mode & kTypeMask) == t.type) {
            text = QLatin1Char(t.letter);
        }
    }
    static constexpr char kBits[] = "rwxrwxrwx";
    // Bit 0400 >> i is the i-th of the owner, group and other rwx bits, so 020660 gives
    // "crw-rw----".
    for (int i = 0; i < 9; ++i) {
        text += (mode & (0400u >> i)) != 0 ? QLatin1Char(kBits[i]) : QLatin1Char('-');
    }
    return text;
}

}  // namespace rqm47
