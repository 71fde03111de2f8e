/*
 * Implements the prompt interface with Qt dialogs. A question becomes a modal QMessageBox whose
 * icon and buttons are translated from the request, and the clicked standard button is mapped back
 * to a PromptAnswer through one shared table. File choices use QFileDialog, and a cancelled or
 * empty choice comes back as an empty optional. Every dialog is parented to the widget given to
 * SetParent, which may be null.
 */
#include "ui/main/message_box_prompt.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>
#include <QMessageBox>

namespace rqm47::ui {
namespace {

// kNone and any value outside the enum fall through to NoIcon.
QMessageBox::Icon ToIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::kInformation:
            return QMessageBox::Information;
        case PromptIcon::kQuestion:
            return QMessageBox::Question;
        case PromptIcon::kExclamation:
            return QMessageBox::Warning;
        case PromptIcon::kCritical:
            return QMessageBox::Critical;
        case PromptIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    PromptAnswer answer;
};

// Used both ways: before exec it turns the request's default answer into a default button, and
// after exec it turns the clicked button back into an answer.
constexpr ButtonAnswer kButtonAnswers[] = {
    {QMessageBox::Ok, PromptAnswer::kOk},       {QMessageBox::Cancel, PromptAnswer::kCancel},
    {QMessageBox::Yes, PromptAnswer::kYes},     {QMessageBox::No, PromptAnswer::kNo},
    {QMessageBox::Retry, PromptAnswer::kRetry},
};

// kOk and any unlisted value give a lone Ok button.
QMessageBox::StandardButtons ToButtons(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case PromptButtons::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::kYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::kRetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case PromptButtons::kOk:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

PromptAnswer MessageBoxPrompt::Ask(const PromptRequest& request) {
    // No OK caption and no details, so the box keeps Qt's standard texts.
    return AskWithDetails(request, {}, {});
}

PromptAnswer MessageBoxPrompt::AskWithDetails(const PromptRequest& request, const QString& okText,
                                              const QString& details) {
    QMessageBox box(ToIcon(request.icon), request.title, request.text, ToButtons(request.buttons),
                    parent_);
    // Only a box with an Ok button gets the caption; for a Yes/No set button() returns null and
    // the caption is dropped.
    if (!okText.isEmpty()) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
            ok->setText(okText);
        }
    }
    if (!details.isEmpty()) {
        box.setDetailedText(details);
    }
    // A short text makes a narrow box whose title bar cuts the title: the box is at least as
    // wide as its title plus room for the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Example: a title 200 pixels wide gives a 360-pixel spacer on a new bottom row spanning
        // every column, so the layout cannot shrink below it.
        const int titleWidth = box.fontMetrics().horizontalAdvance(request.title) + 160;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Without a default answer Qt chooses the default button itself.
    if (request.defaultAnswer) {
        for (const auto& pair : kButtonAnswers) {
            if (pair.answer == *request.defaultAnswer) {
                box.setDefaultButton(pair.button);
            }
        }
    }
    // For standard buttons exec returns the clicked button's value, which the table maps back to
    // an answer.
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& pair : kButtonAnswers) {
        if (pair.button == clicked) {
            return pair.answer;
        }
    }
    // Closing the box counts as its escape button.
    return request.buttons == PromptButtons::kOk ? PromptAnswer::kOk : PromptAnswer::kCancel;
}

std::optional<QString> MessageBoxPrompt::ChooseOpenFile(const QString& filter) {
    // An empty path means the dialog was cancelled.
    const QString path = QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> MessageBoxPrompt::ChooseSaveFile(const QString& suggestedName,
                                                        const QString& filter) {
    QFileDialog dialog(parent_, QString(), suggestedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets the filter's first one ("*.dat" gives ".dat"),
    // before the dialog asks about overwriting.
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral(R"(\*\.(\w+))")).match(filter);
    if (suffix.hasMatch()) {
        dialog.setDefaultSuffix(suffix.captured(1));
    }
    // A rejected dialog, or one with no selection, gives no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

}  // namespace rqm47::ui
