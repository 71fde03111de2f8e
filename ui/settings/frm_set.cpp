/*
 * Builds the Optional Features dialog from four binder groups, with the main group on the left and
 * the other three stacked on the right. The power-on display list decides whether the power-on
 * message box is enabled. Its handler is connected before the values are shown and is also called
 * once afterwards, so the box matches the decoded value even when ShowValues leaves the index
 * unchanged and no signal fires. Default shows the defaults without writing; Close writes only if
 * Store accepts every value.
 */
#include "ui/settings/frm_set.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/optional_features.h"
#include "ui/settings/dialog_keys.h"

namespace rqm47::ui {

FrmSet::FrmSet(RadioModel& model, QWidget* parent) : SettingsDialog(kOptionalFeatures, model, parent) {
    setObjectName(QStringLiteral("FrmSet"));
    auto* right = new QVBoxLayout;
    for (const int group :
         {optional_features::kBacklight, optional_features::kChannelMode, optional_features::kPowerOn}) {
        right->addWidget(Binder().BuildGroup(group, this));
    }
    right->addStretch();
    auto* frames = new QHBoxLayout;
    frames->addWidget(Binder().BuildGroup(optional_features::kMain, this));
    frames->addLayout(right);

    QHBoxLayout* buttons = ButtonRow({{"cmdDefault", Caption(kDefaultCaption), [this] { ApplyDefaults(); }},
                                      {"cmdClose", Caption(kCloseCaption), [this] { EncodeToImage(); }}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    auto* display = qobject_cast<QComboBox*>(Binder().Control("power-on-display"));
    connect(display, &QComboBox::currentIndexChanged, this, &FrmSet::PowerOnDisplayChanged);
    MoveOnWithEnter(this);
    ShowValues(DecodeFields(model.radioImage, kOptionalFeatures));
    PowerOnDisplayChanged(display->currentIndex());
}

void FrmSet::PowerOnDisplayChanged(int position) {
    // PowerOnMessageEnabled decides from the list position whether the message box is enabled.
    Binder().Control("power-on-message")->setEnabled(PowerOnMessageEnabled(position));
}

void FrmSet::ApplyDefaults() {
    // Unlike DTMF and FM presets, this dialog has no grid, so there is no open cell editor to
    // commit first.
    ShowValues(DefaultValues(kOptionalFeatures));
}

void FrmSet::EncodeToImage() {
    if (Store()) {
        accept();
    }
}

}  // namespace rqm47::ui
