#pragma once

#include "ui/main/prompt.h"

class QWidget;

namespace rqm47::ui {

// Shows questions in message boxes and files in the platform's file dialogs.
class MessageBoxPrompt : public Prompt {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }

    PromptAnswer Ask(const PromptRequest& request) override;
    PromptAnswer AskWithDetails(const PromptRequest& request, const QString& okText,
                                const QString& details) override;
    std::optional<QString> ChooseOpenFile(const QString& filter) override;
    std::optional<QString> ChooseSaveFile(const QString& suggestedName,
                                          const QString& filter) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace rqm47::ui
