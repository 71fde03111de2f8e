/*
 * Prints start-up timing marks to stderr. Start reads the environment and starts the shared clock,
 * and Mark prints the time since then and since the previous mark. Before Start, or with tracing
 * off, Mark does nothing. FirstPaint is an event filter that records a window's first paint and
 * removes itself.
 */
#include "ui/main/startup_trace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace rqm47::ui {
namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so only the first paint is marked.
            watched->removeEventFilter(this);
            StartupTrace::Mark("first paint");
            if (qstrcmp(std::getenv("RQM47_STARTUP_TRACE"), "quit") == 0) {
                // Queued with a zero delay, so the quit happens after the current paint has
                // finished.
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        // Never consumes the event; the window still paints.
        return false;
    }
};

}  // namespace

bool StartupTrace::enabled_ = false;
QElapsedTimer StartupTrace::clock_;
qint64 StartupTrace::last_ = 0;

void StartupTrace::Start() {
    enabled_ = std::getenv("RQM47_STARTUP_TRACE") != nullptr;
    clock_.start();
    last_ = 0;
}

void StartupTrace::Mark(const char* what) {
    if (!enabled_) {
        return;
    }
    const qint64 now = clock_.nsecsElapsed();
    // With now at 12.5 ms and the previous mark at 10 ms, this prints "startup    12.50 ms  +
    // 2.50  " followed by the mark.
    std::fprintf(stderr, "startup %8.2f ms  +%7.2f  %s\n", now / 1e6, (now - last_) / 1e6, what);
    last_ = now;
}

void StartupTrace::WatchFirstPaint(QObject* window) {
    if (enabled_) {
        window->installEventFilter(new FirstPaint(window));
    }
}

}  // namespace rqm47::ui
