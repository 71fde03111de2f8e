#pragma once

#include "ui/settings/settings_dialog.h"

class QComboBox;

namespace rqm47::ui {

class FieldGrid;
class Prompt;

// FM presets: the selected preset and 25 frequencies in three column pairs, edited in place
// (rounded to 5 kHz; outside 65.00000-107.97500 MHz the nearer limit, with a message). OK
// writes and closes; Cancel and the close box write nothing.
class FrmRadio : public SettingsDialog {
    Q_OBJECT

public:
    FrmRadio(RadioModel& model, Prompt& prompt, QWidget* parent);

    FieldGrid* Grid() const { return grid_; }
    QComboBox* SelectedPreset() const { return cboRadioCh_; }
    void Ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A typed frequency as the cell keeps it; nothing when it is no number.
    std::optional<FieldValue> ReadFrequency(const ImageField& field, const QString& text);

    Prompt& prompt_;
    QComboBox* cboRadioCh_;
    FieldGrid* grid_;
};

}  // namespace rqm47::ui
