#pragma once

// Start-up marks for finding where the window's start-up time goes. With RQM47_STARTUP_TRACE
// set in the environment, every mark prints the milliseconds since the clock was started (at
// the top of main) and since the previous mark to stderr; without it a mark costs one branch.
// RQM47_STARTUP_TRACE=quit also ends the program once the window has been painted (for
// profilers that report at exit).
#include <QElapsedTimer>

class QObject;

namespace rqm47::ui {

class StartupTrace {
public:
    static void Start();
    static void Mark(const char* what);
    // Marks the first paint of `window` (and quits when asked to); nothing when not tracing.
    static void WatchFirstPaint(QObject* window);

private:
    static bool enabled_;
    static QElapsedTimer clock_;
    static qint64 last_;
};

}  // namespace rqm47::ui
