// rqm47: the programming software's window. An optional argument names a data file to open;
// --service shows Program -> Advanced, the way to the service window.
#include <QApplication>
#include <QStringList>

#ifdef RQM47_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

#include "ui/main/frm_main.h"
#include "ui/main/help_window.h"
#include "ui/main/message_box_prompt.h"
#include "ui/main/startup_trace.h"

int main(int argc, char* argv[]) {
    rqm47::ui::StartupTrace::Start();
#ifdef RQM47_HAVE_FONTCONFIG
    // Loading the system's font configuration is one of the longest steps before the window
    // can show a text. Setting up the application and the window's commands and icons needs
    // no fonts, so the configuration loads beside them; the window waits for it before its
    // first text, which then finds it loaded.
    std::thread fonts([] { FcInit(); });
    const auto joinFonts = [&fonts] {
        if (fonts.joinable()) {
            fonts.join();
        }
    };
#endif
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
#ifdef RQM47_HAVE_FONTCONFIG
    options.awaitFonts = joinFonts;
#endif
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
    const bool started = window.Start(file);
#ifdef RQM47_HAVE_FONTCONFIG
    joinFonts();  // whatever way the start-up went
#endif
    if (!started) {
        return 1;
    }
    rqm47::ui::StartupTrace::WatchFirstPaint(&window);
    window.show();
    rqm47::ui::StartupTrace::Mark("shown");
    return QApplication::exec();
}
