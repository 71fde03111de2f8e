#include "ui/main/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace rqm47::ui {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenExternalLinks(false);
    resize(760, 600);
}

void HelpWindow::ShowTopic(const QString& file) {
    browser_->setSource(QUrl::fromLocalFile(file));
    setWindowTitle(browser_->documentTitle());
    show();
    raise();
    activateWindow();
}

}  // namespace rqm47::ui
