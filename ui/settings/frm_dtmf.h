#pragma once

#include "ui/settings/settings_dialog.h"

namespace rqm47::ui {

class FieldGrid;

// DTMF: sending duration and interval, side tone, the ANI code with its two switches, and the
// fifteen code memories in a grid edited in place. Default shows every default and writes
// nothing; Close writes and closes.
class FrmDTMF : public SettingsDialog {
    Q_OBJECT

public:
    FrmDTMF(RadioModel& model, QWidget* parent);

    FieldGrid* Grid() const { return grid_; }
    void ApplyDefaults();
    void EncodeToImage();

private:
    FieldGrid* grid_;
};

}  // namespace rqm47::ui
