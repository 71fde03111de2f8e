/*
 * Finds the user guide's general page and shows guide pages in a resizable dialog filled edge to
 * edge by one text browser. FindUserGuide prefers a help folder beside the program. ShowTopic
 * loads a local file, titles the window from the page and brings the dialog to the front.
 */
#include "ui/main/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rqm47::ui {

QString FindUserGuide(const QString& programDir) {
    const QDir dir(programDir);
    const QString topic = QStringLiteral("html/general.htm");
    const QString beside = dir.filePath(QStringLiteral("help/") + topic);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    // The install keeps the guide relative to the program, so an installed tree can be moved.
    return QDir::cleanPath(dir.filePath(QStringLiteral(RQM47_INSTALLED_HELP_DIR "/") + topic));
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // With this off, a clicked link is not handed to the desktop's URL handler.
    browser_->setOpenExternalLinks(false);
    resize(760, 600);
}

void HelpWindow::ShowTopic(const QString& file) {
    browser_->setSource(QUrl::fromLocalFile(file));
    // Read after setSource, so the title is the newly loaded page's own title.
    setWindowTitle(browser_->documentTitle());
    show();
    raise();
    activateWindow();
}

}  // namespace rqm47::ui
