/*
 * Builds a fixed-size login dialog: a masked password box with OK and Cancel buttons. An event
 * filter on the box turns Enter into a move to OK without pressing it. Ok compares the text
 * exactly with the service password, and either sets loginSucceeded_ and accepts, or reports the
 * error and selects the whole entry.
 */
#include "ui/service/frm_login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/main/prompt.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

// The fixed service password, compared exactly.
const QString kServicePassword = QStringLiteral("583914");
// The same limit is set as the box's maximum length, so longer typing or pasting is cut to six
// characters.
constexpr int kPasswordLength = 6;

}  // namespace

FrmLogin::FrmLogin(Prompt& prompt, int languageIndex, QWidget* parent)
    : QDialog(parent), prompt_(prompt), languageIndex_(languageIndex) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(Catalogue(TextId::kLogin, languageIndex));
    // An empty icon, so the dialog shows no window icon of its own.
    setWindowIcon(QIcon());

    lblLabels_ = new QLabel(Catalogue(TextId::kPassword, languageIndex), this);
    lblLabels_->setObjectName(QStringLiteral("lblLabels"));
    txtPassword_ = new QLineEdit(this);
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setMaxLength(kPasswordLength);
    txtPassword_->setEchoMode(QLineEdit::Password);
    // Every character shows as "*", whatever the style's own mask character is.
    txtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // Lets eventFilter see Enter before the box handles it.
    txtPassword_->installEventFilter(this);
    lblLabels_->setBuddy(txtPassword_);

    cmdOk_ = new QPushButton(Catalogue(TextId::kOk, languageIndex), this);
    cmdOk_->setObjectName(QStringLiteral("CmdOk"));
    cmdCancel_ = new QPushButton(Catalogue(TextId::kCancel, languageIndex), this);
    cmdCancel_->setObjectName(QStringLiteral("CmdCancel"));
    // A button presses on Enter only while it has the focus.
    cmdOk_->setAutoDefault(true);
    cmdCancel_->setAutoDefault(true);
    connect(cmdOk_, &QPushButton::clicked, this, &FrmLogin::Ok);
    connect(cmdCancel_, &QPushButton::clicked, this, &FrmLogin::Cancel);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblLabels_, 0, 0);
    layout->addWidget(txtPassword_, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons, 1, 0, 1, 2);
    setFixedSize(sizeHint());
    txtPassword_->setFocus();
}

bool FrmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPassword_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter are taken; returning true consumes the
        // key, so the dialog's default button is not pressed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOk_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmLogin::Ok() {
    // Exact comparison: case, spaces and an empty box all count as wrong.
    if (txtPassword_->text() != kServicePassword) {
        prompt_.Ask({Catalogue(TextId::kLogin, languageIndex_),
                     Catalogue(TextId::kWrongPasswordPleaseTryAgain, languageIndex_),
                     PromptIcon::kNone, PromptButtons::kOk, {}});
        txtPassword_->setFocus(Qt::OtherFocusReason);
        // home(false) puts the cursor at the start, and end(true) then selects to the end, so the
        // whole entry is selected.
        txtPassword_->home(false);
        txtPassword_->end(true);
        return;
    }
    // Set before accept, so a caller reading LoginSucceeded after exec returns sees it.
    loginSucceeded_ = true;
    accept();
}

void FrmLogin::Cancel() {
    loginSucceeded_ = false;
    reject();
}

}  // namespace rqm47::ui
