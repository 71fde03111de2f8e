// The platform's floor: an empty main window from the same Qt, shown the way rqm47 shows its own.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(960, 720);
    window.show();
    return QApplication::exec();
}
