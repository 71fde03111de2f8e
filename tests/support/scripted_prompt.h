#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ui/main/prompt.h"

namespace rqm47::test {

// Answers the window's questions from a script and records what was asked. With the script
// empty, a box with only OK gets OK and any other question gets Cancel.
class ScriptedPrompt : public ui::Prompt {
public:
    ui::PromptAnswer Ask(const ui::PromptRequest& request) override {
        if (failNextAsk) {
            failNextAsk = false;
            throw std::runtime_error("the prompt failed");
        }
        asked.push_back(request);
        if (answers.empty()) {
            return request.buttons == ui::PromptButtons::kOk ? ui::PromptAnswer::kOk
                                                            : ui::PromptAnswer::kCancel;
        }
        const ui::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> ChooseOpenFile(const QString& filter) override {
        filters.push_back(filter);
        return Next(openFiles);
    }

    std::optional<QString> ChooseSaveFile(const QString& suggestedName, const QString& filter) override {
        suggestedNames.push_back(suggestedName);
        filters.push_back(filter);
        return Next(saveFiles);
    }

    // Texts of the questions asked so far.
    QStringList AskedTexts() const {
        QStringList texts;
        for (const auto& r : asked) {
            texts << r.text;
        }
        return texts;
    }

    std::deque<ui::PromptAnswer> answers;
    // The next question throws instead of being answered (a fault inside a command).
    bool failNextAsk = false;
    std::vector<ui::PromptRequest> asked;
    // Files the dialogs return in turn; an empty name (or none left) is a cancelled dialog.
    std::deque<QString> openFiles;
    std::deque<QString> saveFiles;
    std::vector<QString> suggestedNames;
    std::vector<QString> filters;

private:
    static std::optional<QString> Next(std::deque<QString>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        const QString next = queue.front();
        queue.pop_front();
        if (next.isEmpty()) {
            return std::nullopt;
        }
        return next;
    }
};

}  // namespace rqm47::test
