/*
 * Turns SIGINT and SIGTERM into a Qt signal through a pipe. The handler writes the signal number
 * as one byte to the pipe's write end. A socket notifier on the read end calls drain on the event
 * loop, which emits stopRequested for each byte. The pipe and the saved handlers are file-level,
 * so they are shared by every instance; the constructor installs handlers only while the pipe is
 * closed, and the destructor puts the previous ones back.
 */
#include "platform/stop_signals.h"

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace rqm47 {

#if defined(Q_OS_UNIX)
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

int signalPipe[2] = {-1, -1};
struct sigaction previousActions[std::size(kSignals)];

extern "C" void OnStopSignal(int signalNumber) {
    // errno is saved because write may change it under the code the signal interrupted.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    if (signalPipe[0] >= 0 || ::pipe(signalPipe) != 0) {
        return;  // another instance lives, or no pipe: signals keep their old handling
    }
    // Non-blocking: a full pipe drops the byte rather than blocking inside the handler, and
    // drain's loop ends once the pipe is empty. Close-on-exec keeps child processes from
    // inheriting the pipe.
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignals::drain);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by these signals resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &previousActions[i]);
    }
}

StopSignals::~StopSignals() {
    if (!notifier_) {
        return;
    }
    // Handlers are restored before the pipe closes, so no handler writes to a closed descriptor.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &previousActions[i], nullptr);
    }
    notifier_.reset();
    for (int& fd : signalPipe) {
        ::close(fd);
        fd = -1;
    }
}

void StopSignals::drain() {
    unsigned char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) {
        // Received keeps the first signal; later ones still emit stopRequested.
        if (received_ == 0) {
            received_ = byte;
        }
        emit stopRequested(byte);
    }
}

#else

StopSignals::StopSignals(QObject* parent) : QObject(parent) {}
StopSignals::~StopSignals() = default;
void StopSignals::drain() {}

#endif

}  // namespace rqm47
