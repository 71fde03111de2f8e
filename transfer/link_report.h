#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/text_id.h"
#include "transfer/link.h"

namespace rqm47 {

// What the user sees of an exchange, kept the same way by both: the status log (every change of
// the progress label is logged too), the progress and the status panel. Texts are the
// catalogue's in the language of `languageIndex`, read at each use.
class LinkReport {
public:
    LinkReport(LinkActions& actions, const std::uint8_t& languageIndex)
        : actions_(actions), languageIndex_(languageIndex) {}

    // Puts the progress back to 0 with the label "Completion percentage:  0%" and empties the
    // log.
    void Restart();
    void Append(std::string_view text) { log_ += text; }
    // The catalogue text followed by a line break.
    void AppendLine(TextId id);
    // Brings the log shown to the user up to date.
    void Show() { actions_.StatusLogChanged(log_); }
    void SetPanel(TextId id);
    // Progress `value` (0-100) with the label in steps of ten.
    void SetProgress(int value);
    // After a failed step: logs the time-out line, shows "Error!" and asks "Check Connection.
    // Retry or Cancel?".
    void AskRetryOrCancel();

    std::string Text(TextId id) const;
    const std::string& log() const { return log_; }
    int progress() const { return progress_; }
    const std::string& label() const { return label_; }

private:
    void SetLabel(const std::string& text);

    LinkActions& actions_;
    const std::uint8_t& languageIndex_;
    std::string log_;
    int progress_ = 0;
    std::string label_;
};

}  // namespace rqm47
