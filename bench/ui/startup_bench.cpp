// Measures the window's start-up and the time to open a full data file and refill the grid.
// Prints, as key=value lines:
//   paint_realtime_ns  wall-clock time of the window's first paint (the caller subtracts its
//                      own launch time)
//   idle_realtime_ns   wall-clock time when the event loop first runs idle after that paint
//   open_refill_us     Open of a 128-channel file, grid refilled (median of repeated opens)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "files/data_file.h"
#include "support/sample_models.h"
#include "ui/main/frm_main.h"
#include "ui/main/message_box_prompt.h"

namespace {

long long RealtimeNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A data file with all 128 channels used.
QString WriteFullFile(const QString& folder) {
    rqm47::RadioModel model = rqm47::test::FullChannelModel();
    const QString path = folder + QStringLiteral("/full.dat");
    rqm47::SaveDataFile(model, path.toStdString());
    return path;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && paintNs == 0) {
            paintNs = RealtimeNs();
            QTimer::singleShot(0, [this] {
                idleNs = RealtimeNs();
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }
    long long paintNs = 0;
    long long idleNs = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    rqm47::ui::MessageBoxPrompt prompt;
    rqm47::ui::FrmMainOptions options;
    options.writePreferences = false;
    rqm47::ui::FrmMain window(prompt, options);
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.Start();
    window.show();
    QApplication::exec();
    std::printf("paint_realtime_ns=%lld\nidle_realtime_ns=%lld\n", paint.paintNs, paint.idleNs);

    QTemporaryDir dir;
    const QString file = WriteFullFile(dir.path());
    std::vector<qint64> times;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.OpenFile(file);
        QCoreApplication::processEvents();  // let the grid repaint
        times.push_back(timer.nsecsElapsed() / 1000);
    }
    std::sort(times.begin(), times.end());
    std::printf("open_refill_us=%lld\n", static_cast<long long>(times[times.size() / 2]));
    return 0;
}
