#pragma once

#include <QDialog>

class QTextBrowser;

namespace rqm47::ui {

// Shows a page of the user guide.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void ShowTopic(const QString& file);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace rqm47::ui
