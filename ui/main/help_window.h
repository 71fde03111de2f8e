#pragma once

#include <QDialog>

class QTextBrowser;

namespace rqm47::ui {

// The user guide's general topic for a program in `programDir`: the guide beside the program
// (help/ in a build folder) if it is there, else the one in the installed data folder. When
// neither exists, the installed location is returned so a message can name where it belongs.
QString FindUserGuide(const QString& programDir);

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
