#pragma once

#include "ui/settings/settings_dialog.h"

namespace rqm47::ui {

// Optional Features: the options record and the power-on message. Default shows every
// default and writes nothing; Close writes the named bits and the message and closes.
class FrmSet : public SettingsDialog {
    Q_OBJECT

public:
    FrmSet(RadioModel& model, QWidget* parent);

    void ApplyDefaults();
    void EncodeToImage();

private:
    // The message box is open for editing while the power-on display shows the message.
    void PowerOnDisplayChanged(int position);
};

}  // namespace rqm47::ui
