#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace rqm47 {

inline constexpr int kFirstStandardPort = 1;
inline constexpr int kLastStandardPort = 4;

// The device of the system's standard serial port `number` (1-4): COMn on Windows,
// /dev/ttyS(n-1) on Linux, the n-th /dev/cu.* device on macOS (empty when there is none).
QString StandardPortDevice(int number);

// A port as the user names it: "1" to "4" (or "COM1" to "COM4") is a standard port. Elsewhere
// than on Windows a name with a slash is a path, used as given ("./cable", "/dev/ttyUSB0"), and
// a bare name is a device in /dev ("ttyUSB0" is /dev/ttyUSB0). On Windows any other name is
// used as given.
QString ResolvePortName(const QString& text);

struct SerialDevice {
    QString device;       // "/dev/ttyUSB0", "COM3"
    QString description;  // as the system describes it; may be empty
};

// The serial devices the system lists (USB programming cables appear as /dev/ttyUSB* and
// /dev/ttyACM* on Linux), sorted by device.
std::vector<SerialDevice> ListSerialDevices();

// What the system says about a device whose opening was refused.
struct DeviceAccess {
    bool mayReadWrite = false;  // the process passes the system's read and write check
    bool inGroup = false;       // the process has the device's group already
    bool groupIsRoot = false;   // the device's group is root (group id 0)
    unsigned mode = 0;          // type and permission bits, as stat gives them
    QString owner;              // user name (the number when it has none)
    QString group;              // group name (the number when it has none)
};

// The access facts of `device`; nothing when it cannot be examined (or on Windows).
std::optional<DeviceAccess> DeviceAccessOf(const QString& device);

// The reason to give for a refused opening of a port, from the system's text and the device's
// access facts: "in use by another program" when the process may read and write the device (so
// a lock file or another program's exclusive use stood in the way); otherwise the system's text
// with advice: the group to join when that group may read and write the device and is not root,
// else the device's owner, group and mode.
QString RefusedPortText(const QString& systemText, const DeviceAccess& access);

// A file's type and permission bits as ls shows them ("crw-rw----").
QString ModeText(unsigned mode);

}  // namespace rqm47
