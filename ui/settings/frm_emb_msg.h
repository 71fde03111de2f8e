#pragma once

#include "ui/settings/settings_dialog.h"

namespace rqm47::ui {

class Prompt;

// The embedded message: up to 16 characters in the record of the UHF band limits. OK asks
// before it replaces the limits, writes the message and reloads the band tables; Cancel and the
// close box write nothing.
class FrmEmbMsg : public SettingsDialog {
    Q_OBJECT

public:
    FrmEmbMsg(RadioModel& model, Prompt& prompt, QWidget* parent);

    void Ok();
    // Whether OK wrote the message (the band tables were reloaded; the window redraws the grid).
    bool Stored() const { return stored_; }

private:
    Prompt& prompt_;
    bool stored_ = false;
};

}  // namespace rqm47::ui
