/*
 * Emulates the radio on a pseudo-terminal, so the program can talk to it as it would to a serial
 * port. Open creates the terminal pair and a stop pipe. Start runs Serve on its own thread, Stop
 * wakes that thread through the pipe and joins it, and Close releases every descriptor. Serve
 * passes each byte read from the terminal to radio_ and queues radio_'s answers; with pacing, each
 * byte in either direction is delayed by one byte's wire time. mutex_ guards radio_ and stats_,
 * which Serve changes while SetMode, Memory and Stats may be called from other threads.
 */
#include "emulator/pty_emulator.h"

#include <algorithm>
#include <chrono>
#include <deque>

#if !defined(_WIN32)
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace rqm47 {

// radio_ is built from the given image together with the mode and fault settings in options.
PtyEmulator::PtyEmulator(const RadioImage& memory, EmulatorOptions options)
    : options_(options), radio_(memory, options.mode, options.fault) {}

PtyEmulator::~PtyEmulator() {
    // The thread is stopped before the descriptors are closed, because Serve polls and writes them
    // until it returns.
    Stop();
    Close();
}

void PtyEmulator::SetMode(EmulatorMode mode) {
    // Taken because Serve may be calling radio_ on its own thread.
    std::lock_guard lock(mutex_);
    radio_.SetMode(mode);
}

RadioImage PtyEmulator::Memory() const {
    std::lock_guard lock(mutex_);
    return radio_.memory();
}

EmulatorStats PtyEmulator::Stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void PtyEmulator::Start() {
    // Starting needs a successful Open and no thread already started. A second Start is ignored.
    if (thread_.joinable() || master_ < 0) {
        return;
    }
    // serving_ is set before the thread exists, so a caller that checks it right after Start sees
    // true.
    serving_ = true;
    thread_ = std::thread([this] { Serve(); });
}

void PtyEmulator::Stop() {
    // RequestStop wakes Serve through the pipe. join then waits until Serve has left its loop.
    RequestStop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

#if defined(_WIN32)

std::optional<std::string> PtyEmulator::Open() {
    // Without pseudo-terminals Open always fails, and the calls below do nothing.
    return std::string("the emulated radio needs pseudo-terminals, which this system lacks");
}

void PtyEmulator::Serve() {
    serving_ = false;
}

void PtyEmulator::RequestStop() {}

void PtyEmulator::Close() {}

#else

namespace {

using Clock = std::chrono::steady_clock;

// A partial frame is dropped after this much silence, so a new handshake is recognised.
constexpr auto kResyncSilence = std::chrono::seconds(1);

// Reads errno, so it must run before any call that could change errno. This is why Open builds its
// error before calling Close.
std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Makes fd non-blocking and close-on-exec, and returns false if any fcntl call fails.
bool SetFlags(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 &&
           fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

struct TimedByte {
    std::uint8_t byte;
    Clock::time_point at;  // when it arrived, or when it may start on the wire
};

// Waits until `fds` become ready or `deadline` passes (no deadline: indefinitely).
int WaitFor(pollfd* fds, nfds_t count, std::optional<Clock::time_point> deadline) {
    // With no deadline, poll waits until a descriptor is ready or a signal interrupts it.
    if (!deadline) {
        return poll(fds, count, -1);
    }
    // A deadline already past becomes zero, so the wait only checks readiness.
    const auto remaining =
        std::max(Clock::duration::zero(), *deadline - Clock::now());
#if defined(__linux__)
    // ppoll takes nanoseconds. For example, 1.5 s remaining gives {1, 500000000}.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(remaining).count();
    const timespec timeout{static_cast<time_t>(ns / 1'000'000'000),
                           static_cast<long>(ns % 1'000'000'000)};
    return ppoll(fds, count, &timeout, nullptr);
#else
    // Rounding up keeps poll from waking before the deadline. For example, 0.2 ms remaining gives
    // 1 ms.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    return poll(fds, count, static_cast<int>(ms));
#endif
}

}  // namespace

std::optional<std::string> PtyEmulator::Open() {
    // Opening an emulator that is already open does nothing and reports success.
    if (master_ >= 0) {
        return std::nullopt;
    }
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        return SystemError("cannot open a pseudo-terminal");
    }
    // Every failure path below builds its error text first and then calls Close, so no descriptor
    // opened so far is left open.
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        const std::string error = SystemError("cannot unlock the pseudo-terminal");
        Close();
        return error;
    }
    const char* name = ptsname(master_);
    if (name == nullptr) {
        const std::string error = SystemError("cannot name the pseudo-terminal");
        Close();
        return error;
    }
    portName_ = name;
    // The emulator opens the slave side itself so it can set its terminal attributes before the
    // program opens portName_.
    slave_ = open(portName_.c_str(), O_RDWR | O_NOCTTY);
    termios settings{};
    if (slave_ < 0 || tcgetattr(slave_, &settings) != 0) {
        const std::string error = SystemError(portName_.c_str());
        Close();
        return error;
    }
    // Raw before anyone opens it: no echo, no line editing, no character translation.
    cfmakeraw(&settings);
    // The slave is set to 9600 baud.
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    int pipeFds[2];
    if (tcsetattr(slave_, TCSANOW, &settings) != 0 || !SetFlags(master_) ||
        fcntl(slave_, F_SETFD, FD_CLOEXEC) != 0 || pipe(pipeFds) != 0) {
        const std::string error = SystemError(portName_.c_str());
        Close();
        return error;
    }
    // The pipe's read end is polled by Serve alongside master_. A byte written to it by
    // RequestStop ends the loop.
    stopRead_ = pipeFds[0];
    stopWrite_ = pipeFds[1];
    // Non-blocking ends mean RequestStop's write cannot block the stopping thread.
    if (!SetFlags(stopRead_) || !SetFlags(stopWrite_)) {
        const std::string error = SystemError("cannot set up the stop pipe");
        Close();
        return error;
    }
    return std::nullopt;
}

void PtyEmulator::Close() {
    // Each descriptor is reset to -1, so Close can run again, as the destructor does after a
    // failed Open.
    for (int* fd : {&master_, &slave_, &stopRead_, &stopWrite_}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

void PtyEmulator::RequestStop() {
    if (stopWrite_ >= 0) {
        const char wake = 1;
        // A failed write is ignored. If the pipe is full, a byte is already waiting, so Serve
        // still wakes.
        [[maybe_unused]] const ssize_t written = write(stopWrite_, &wake, 1);
    }
}

void PtyEmulator::Serve() {
    // Serve is run by Start's thread, and returns at once if Open never succeeded.
    serving_ = true;
    if (master_ < 0) {
        serving_ = false;
        return;
    }
    // With pacing, each byte occupies the line for kByteWireMicroseconds; without it, bytes pass
    // as soon as they are read or produced.
    const Clock::duration byteTime =
        options_.pace ? std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double, std::micro>(kByteWireMicroseconds))
                      : Clock::duration::zero();
    std::deque<TimedByte> received;  // read from the terminal, still "on the wire"
    std::deque<TimedByte> answers;   // the radio's bytes, not yet on the wire
    ByteVector unwritten;            // on the wire but refused by a full terminal buffer
    // The time each simulated line is next free. A byte is due at max(line free, its time) +
    // byteTime. For example, with 1 ms per byte and two bytes read at t=0, the first is due at 1
    // ms and the second at 2 ms.
    Clock::time_point rxLineFree{};
    Clock::time_point txLineFree{};
    // The due time of the last byte given to the radio, which the resync timeout counts from.
    Clock::time_point lastByte = Clock::now();
    Clock::time_point sessionStart{};
    bool inSession = false;
    ByteVector out;
    bool ended = false;  // the session ended and the emulator stops after its last answer

    for (;;) {
        const Clock::time_point now = Clock::now();

        // Bytes whose wire time has passed reach the radio.
        while (!ended && !received.empty()) {
            // Once ended, bytes still in received are never passed to the radio.
            const Clock::time_point due = std::max(rxLineFree, received.front().at) + byteTime;
            if (due > now) {
                break;
            }
            rxLineFree = due;
            lastByte = due;
            const std::uint8_t byte = received.front().byte;
            received.pop_front();
            out.clear();
            // The lock is held for the rest of this byte's handling, so Stats never sees frames or
            // sessions half-updated.
            std::lock_guard lock(mutex_);
            if (!inSession) {
                inSession = true;
                sessionStart = due;
            }
            radio_.Receive(byte, out);
            stats_.frames = radio_.frameCount();
            for (std::uint8_t b : out) {
                // Answers are stamped with the due time of the byte that caused them, so they
                // cannot start on the wire before that byte finished arriving.
                answers.push_back({b, due});
            }
            if (radio_.sessionEnded()) {
                ++stats_.sessions;
                stats_.sessionMilliseconds =
                    std::chrono::duration<double, std::milli>(due - sessionStart).count();
                inSession = false;
                // With keep, a new session starts at once on the same radio. Otherwise the
                // emulator stops after its pending answers are written.
                if (options_.keep) {
                    radio_.StartSession();
                } else {
                    ended = true;
                    break;
                }
            }
        }

        // Answers whose wire time has passed reach the program.
        while (!answers.empty()) {
            const Clock::time_point due = std::max(txLineFree, answers.front().at) + byteTime;
            if (due > now) {
                break;
            }
            txLineFree = due;
            // The byte has now passed its wire time. It waits in unwritten until the non-blocking
            // terminal accepts it.
            unwritten.push_back(answers.front().byte);
            answers.pop_front();
        }
        while (!unwritten.empty()) {
            // Writes may be partial. Only the n bytes accepted are counted and removed, and the
            // rest wait for POLLOUT.
            const ssize_t n = write(master_, unwritten.data(), unwritten.size());
            if (n <= 0) {
                break;  // the program is not reading; try again when the terminal has room
            }
            {
                std::lock_guard lock(mutex_);
                stats_.bytesOut += n;
            }
            unwritten.erase(unwritten.begin(), unwritten.begin() + n);
        }
        // Stopping waits for every answer to be written, so the program receives the radio's last
        // reply.
        if (ended && answers.empty() && unwritten.empty()) {
            break;
        }

        {
            std::lock_guard lock(mutex_);
            // Only a partly received frame with nothing more queued is dropped, after one second
            // without a byte.
            if (radio_.midFrame() && received.empty() && now - lastByte >= kResyncSilence) {
                radio_.Resync();
            }
        }

        // The wait lasts until the earliest of the next receive due time, the next answer due time
        // and the resync time. With none of these, it waits indefinitely.
        std::optional<Clock::time_point> deadline;
        auto earliest = [&deadline](Clock::time_point t) {
            deadline = deadline ? std::min(*deadline, t) : t;
        };
        if (!ended && !received.empty()) {
            earliest(std::max(rxLineFree, received.front().at) + byteTime);
        }
        if (!answers.empty()) {
            earliest(std::max(txLineFree, answers.front().at) + byteTime);
        }
        bool midFrame = false;
        {
            std::lock_guard lock(mutex_);
            midFrame = radio_.midFrame();
        }
        if (midFrame && received.empty()) {
            earliest(lastByte + kResyncSilence);
        }
        // POLLOUT is asked for only while bytes wait to be written. A writable terminal would
        // otherwise end every wait at once.
        pollfd fds[2] = {
            {master_, static_cast<short>(POLLIN | (unwritten.empty() ? 0 : POLLOUT)), 0},
            {stopRead_, POLLIN, 0},
        };
        // An interrupted wait loops again; any other poll error ends serving.
        if (WaitFor(fds, 2, deadline) < 0 && errno != EINTR) {
            break;
        }
        // A byte on the stop pipe ends the loop even when answers are still pending.
        if ((fds[1].revents & POLLIN) != 0) {
            break;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            std::uint8_t buffer[4096];
            // Every byte of one read gets the same arrival time. The pacing above then spaces them
            // byteTime apart.
            const ssize_t n = read(master_, buffer, sizeof buffer);
            const Clock::time_point arrival = Clock::now();
            if (n > 0) {
                std::lock_guard lock(mutex_);
                stats_.bytesIn += n;
            }
            for (ssize_t i = 0; i < n; ++i) {
                received.push_back({buffer[i], arrival});
            }
        }
    }
    // Cleared on every exit from the loop, whether the session ended, a stop was requested or poll
    // failed.
    serving_ = false;
}

#endif

}  // namespace rqm47
