#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "emulator/radio_emulator.h"

namespace rqm47 {

struct EmulatorOptions {
    EmulatorMode mode = EmulatorMode::kClone;
    EmulatorFault fault;
    bool pace = false;  // every byte takes its 9600-baud wire time, in both directions
    bool keep = false;  // serve session after session until stopped
};

// Figures of the sessions served so far.
struct EmulatorStats {
    int sessions = 0;  // sessions ended by the end byte
    int frames = 0;
    long bytesIn = 0;
    long bytesOut = 0;
    // From the first byte of the last ended session to its end byte, as the radio saw them.
    double sessionMilliseconds = 0;
};

// The emulated radio on a pseudo-terminal: the program opens portName() as its serial port.
// Available on Linux and macOS; elsewhere Open fails.
class PtyEmulator {
public:
    PtyEmulator(const RadioImage& memory, EmulatorOptions options);
    ~PtyEmulator();
    PtyEmulator(const PtyEmulator&) = delete;
    PtyEmulator& operator=(const PtyEmulator&) = delete;

    // Opens a pseudo-terminal and puts it in raw mode. Returns the system's error text on
    // failure.
    std::optional<std::string> Open();
    // The terminal the program opens ("/dev/pts/3"); empty until Open succeeded.
    const std::string& portName() const { return portName_; }

    // Serves on the calling thread until the end byte (with keep: until RequestStop).
    void Serve();
    // Serves on a thread of its own until the end byte or Stop.
    void Start();
    // Asks Serve to return soon. Safe from any thread and from a signal handler.
    void RequestStop();
    // RequestStop, then waits for the serving thread.
    void Stop();
    // False once Serve has returned.
    bool serving() const { return serving_.load(); }

    // The exchange the radio serves from now on (set it between sessions). Safe while serving.
    void SetMode(EmulatorMode mode);

    // A copy of the radio's memory and the figures, safe while serving.
    RadioImage Memory() const;
    EmulatorStats Stats() const;

private:
    void Close();

    EmulatorOptions options_;
    mutable std::mutex mutex_;  // guards radio_ and stats_
    RadioEmulator radio_;
    EmulatorStats stats_;
    std::string portName_;
    int master_ = -1;
    int slave_ = -1;  // held open so the terminal never hangs up between two clients
    int stopRead_ = -1;
    int stopWrite_ = -1;
    std::atomic<bool> serving_{false};
    std::thread thread_;
};

}  // namespace rqm47
