#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rqm47::ui {

class Prompt;

// The service login: the password box (six characters, each shown as "*"), OK and Cancel. OK
// with the service password accepts the dialog; a wrong one is reported and the whole entry is
// selected, so typing replaces it. Enter in the box moves to OK without pressing it. Each login
// is a new dialog, so the box starts empty.
class FrmLogin : public QDialog {
    Q_OBJECT

public:
    FrmLogin(Prompt& prompt, int languageIndex, QWidget* parent);

    bool LoginSucceeded() const { return loginSucceeded_; }
    QLineEdit* PasswordBox() const { return txtPassword_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();
    void Cancel();

    Prompt& prompt_;
    int languageIndex_;
    bool loginSucceeded_ = false;
    QLabel* lblLabels_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

}  // namespace rqm47::ui
