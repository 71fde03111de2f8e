// rqm47: the programming software's window. An optional argument names a data file to open;
// --service shows Program -> Advanced, the way to the service window.
#include <QApplication>
#include <QStringList>

#include "ui/main/frm_main.h"
#include "ui/main/help_window.h"
#include "ui/main/message_box_prompt.h"
#include "ui/main/startup_trace.h"

int main(int argc, char* argv[]) {
    rqm47::ui::StartupTrace::Start();
    QApplication app(argc, argv);
    rqm47::ui::StartupTrace::Mark("application");
    QApplication::setOrganizationName(QStringLiteral("QN"));
    QApplication::setApplicationName(QStringLiteral("RQ-M47"));
    QApplication::setApplicationVersion(QStringLiteral(RQM47_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("rqm47"));

    rqm47::ui::MessageBoxPrompt prompt;
    rqm47::ui::FrmMainOptions options;
    options.helpFile = rqm47::ui::FindUserGuide(QApplication::applicationDirPath());
    QString file;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QStringLiteral("--service")) {
            options.service = true;
        } else if (file.isEmpty()) {
            file = arguments.at(i);
        }
    }
    rqm47::ui::FrmMain window(prompt, options);
    rqm47::ui::StartupTrace::Mark("window constructed");
    prompt.SetParent(&window);
    if (!window.Start(file)) {
        return 1;
    }
    rqm47::ui::StartupTrace::WatchFirstPaint(&window);
    window.show();
    rqm47::ui::StartupTrace::Mark("shown");
    return QApplication::exec();
}
