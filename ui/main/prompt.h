#pragma once

#include <QString>
#include <optional>

namespace rqm47::ui {

enum class PromptIcon { kNone, kInformation, kQuestion, kExclamation, kCritical };
enum class PromptButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };
enum class PromptAnswer { kOk, kCancel, kYes, kNo, kRetry };

struct PromptRequest {
    QString title;
    QString text;
    PromptIcon icon = PromptIcon::kNone;
    PromptButtons buttons = PromptButtons::kOk;
    std::optional<PromptAnswer> defaultAnswer;  // the buttons' first one when not given
};

// Every question and message of the main window and its dialogs goes through this interface:
// the program shows real message boxes and file dialogs, tests answer them.
class Prompt {
public:
    virtual ~Prompt() = default;

    virtual PromptAnswer Ask(const PromptRequest& request) = 0;
    // The same with the OK button captioned `okText` (the review's "Write") and a long text
    // offered behind a details button (none when empty). Tests answer it as Ask.
    virtual PromptAnswer AskWithDetails(const PromptRequest& request, const QString& okText,
                                        const QString& details) {
        static_cast<void>(okText);
        static_cast<void>(details);
        return Ask(request);
    }

    // A file to open / to save to, or nothing when the user cancelled. `filter` is a Qt
    // name filter such as "ZUD Data Files (*.dat)".
    virtual std::optional<QString> ChooseOpenFile(const QString& filter) = 0;
    virtual std::optional<QString> ChooseSaveFile(const QString& suggestedName,
                                                  const QString& filter) = 0;
};

}  // namespace rqm47::ui
