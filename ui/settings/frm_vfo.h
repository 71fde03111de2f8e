#pragma once

#include <QString>
#include <array>

#include "settings/vfo.h"
#include "ui/settings/settings_dialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace rqm47::ui {

class DialogLineEdit;

// VFO Setup: the two frequency-mode sides, each showing the VFO record of the band it has
// selected. A band change writes both panels into the records of the bands shown until then and
// shows the other record; Close sets the band bits and writes both panels; closing any other way
// writes nothing more. Nothing here ever asks or warns: frequencies are limited to the side's
// band and tones normalised silently.
class FrmVFO : public SettingsDialog {
    Q_OBJECT

public:
    FrmVFO(RadioModel& model, QWidget* parent);

    // Default: A to VHF and B to UHF with their default fields, frequencies as they were.
    void ApplyDefaults();
    // Close.
    void EncodeToImage();

    // What the panels hold as last shown or read.
    const VfoPanels& Panels() const { return panels_; }

private:
    struct SideControls {
        DialogLineEdit* frequency = nullptr;
        QComboBox* band = nullptr;
        QLineEdit* range = nullptr;
        QComboBox* power = nullptr;
        QComboBox* rxTone = nullptr;
        QComboBox* txTone = nullptr;
        QComboBox* bandwidth = nullptr;
        QComboBox* step = nullptr;
        QComboBox* duplex = nullptr;
        QComboBox* offset = nullptr;
        QComboBox* signalCode = nullptr;
    };

    QGroupBox* BuildSide(VfoSide side);
    QComboBox* BuildToneBox(const ImageField& field, QWidget* parent);
    // The controls from the panels, and the panels from the controls (a text still being typed
    // is taken as leaving its box would take it).
    void ShowPanels();
    void ReadPanels();
    void BandChosen(VfoSide side, int band);

    VfoPanels panels_;
    std::array<SideControls, 2> sides_;
    std::array<QString, 2> shownFrequency_;
    std::array<int, 2> shownOffset_{};
    std::array<bool, 2> offsetChosen_{};
    bool showing_ = false;
};

}  // namespace rqm47::ui
