/*
 * Keeps the status log, progress and label of an exchange and passes each change on through
 * LinkActions. Texts are looked up in the catalogue on every call, so a change of language shows
 * at the next text. Every change of the label is also appended to the log.
 */
#include "transfer/link_report.h"

#include "model/catalogue.h"

namespace rqm47 {

void LinkReport::Restart() {
    progress_ = 0;
    // The label is set directly rather than through SetLabel, so a restart neither logs it nor
    // compares it with the old label.
    label_ = Text(TextId::kCompletionPercentage) + ":  0%";
    actions_.ProgressChanged(progress_, label_);
    log_.clear();
}

void LinkReport::AppendLine(TextId id) {
    log_ += Text(id);
    log_ += '\n';
}

void LinkReport::SetPanel(TextId id) {
    actions_.StatusPanelChanged(Text(id));
}

void LinkReport::SetProgress(int value) {
    progress_ = value;
    SetLabel(ProgressLabel(value, languageIndex_));
    actions_.ProgressChanged(progress_, label_);
}

void LinkReport::AskRetryOrCancel() {
    log_ += Text(TextId::kTimeoutWaitingForBlocks);
    Show();
    SetPanel(TextId::kStatusError);
    actions_.Ask(LinkQuestion::kCheckConnection, Text(TextId::kCheckConnectionRetryOrCancel));
}

void LinkReport::SetLabel(const std::string& text) {
    // Every change of the label is logged.
    if (text != label_) {
        label_ = text;
        log_ += text + "\n";
    }
}

std::string LinkReport::Text(TextId id) const {
    return std::string(CatalogueText(id, languageIndex_));
}

}  // namespace rqm47
