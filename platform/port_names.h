#pragma once

#include <QString>
#include <vector>

namespace rqm47 {

inline constexpr int kFirstStandardPort = 1;
inline constexpr int kLastStandardPort = 4;

// The device of the system's standard serial port `number` (1-4): COMn on Windows,
// /dev/ttyS(n-1) on Linux, the n-th /dev/cu.* device on macOS (empty when there is none).
QString StandardPortDevice(int number);

// A port as the user names it: "1" to "4" is a standard port, anything else a device path or
// name used as given.
QString ResolvePortName(const QString& text);

struct SerialDevice {
    QString device;       // "/dev/ttyUSB0", "COM3"
    QString description;  // as the system describes it; may be empty
};

// The serial devices the system lists (USB programming cables appear as /dev/ttyUSB* and
// /dev/ttyACM* on Linux), sorted by device.
std::vector<SerialDevice> ListSerialDevices();

// How to get access to `device` when opening it was refused: on Linux, membership of the
// group that owns it (usually dialout). Empty when there is nothing to suggest.
QString PermissionHint(const QString& device);

}  // namespace rqm47
