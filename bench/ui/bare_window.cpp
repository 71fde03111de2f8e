// The platform's floor: an empty main window from the same Qt, opened at the size rqm47 opens
// at (three quarters of the screen, so that both draw and hold the same window area).
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(QGuiApplication::primaryScreen()->availableGeometry().size() * 3 / 4);
    window.show();
    return QApplication::exec();
}
