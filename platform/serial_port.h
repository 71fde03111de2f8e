#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rqm47 {

// Told about what happens on a serial port. Calls come from the event loop, never from inside
// a call to the port.
class SerialPortListener {
public:
    virtual ~SerialPortListener() = default;
    // At least the receive threshold's count of bytes is waiting.
    virtual void OnReceiveThreshold() = 0;
    // The line was held in break. Not every port can tell.
    virtual void OnBreak() {}
    // The port failed while open (the device went away, a read or write failed). The port is
    // closed already; this comes once per failure.
    virtual void OnPortError(const std::string& text) = 0;
};

// A serial port as the radio links use it: 9600 baud, 8 data bits, no parity, one stop bit,
// an input buffer of 1,024 bytes and an output buffer of 512 bytes.
class SerialPort {
public:
    static constexpr int kInputBufferSize = 1024;
    static constexpr int kOutputBufferSize = 512;

    virtual ~SerialPort() = default;

    // The device the port opens ("/dev/ttyUSB0", "COM1").
    virtual std::string name() const = 0;
    // Closes the port if open, then opens it at 9600 8N1 with both buffers empty and the
    // receive threshold at 0. Returns the system's error text on failure.
    virtual std::optional<std::string> Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Queues the bytes and starts sending them; false when the port is closed or refuses them.
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
    virtual void ClearInput() = 0;
    virtual void ClearOutput() = 0;
    virtual int BytesWaiting() const = 0;
    virtual std::vector<std::uint8_t> ReadAll() = 0;
    virtual std::vector<std::uint8_t> Read(int maxBytes) = 0;
    // OnReceiveThreshold whenever bytes arrive and at least `count` wait; 0 turns it off.
    virtual void SetReceiveThreshold(int count) = 0;

    virtual void SetListener(SerialPortListener* listener) = 0;
};

}  // namespace rqm47
