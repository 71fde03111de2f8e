/*
 * Builds the FM presets dialog: a list of the selected preset and a FieldGrid of preset
 * frequencies, both in one frame. The grid model reads typed text through ReadFrequency and shows
 * stored values with the model's decimal separator in place of '.', so what is shown can be typed
 * back unchanged. ShowInGrid hands the grid's slice, from kFirstPresetIndex, to the base dialog.
 * Enter in the preset list jumps to the first grid cell. OK commits any open cell before Store
 * writes all the values or none.
 */
#include "ui/settings/frm_radio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "settings/fm_presets.h"
#include "ui/main/prompt.h"
#include "ui/main/ui_text.h"
#include "ui/settings/dialog_keys.h"
#include "ui/settings/field_grid.h"
#include "ui/settings/field_grid_model.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// kPresetCount fields from kFirstPresetIndex, the same start that is passed to ShowInGrid.
std::span<const ImageField> PresetFields() {
    return std::span<const ImageField>(fm_presets::kFields)
        .subspan(fm_presets::kFirstPresetIndex, fm_presets::kPresetCount);
}

}  // namespace

FrmRadio::FrmRadio(RadioModel& model, Prompt& prompt, QWidget* parent)
    : SettingsDialog(kFmPresets, model, parent), prompt_(prompt) {
    setObjectName(QStringLiteral("frmRadio"));
    const int language = Language();
    // "Radio" followed by "Channel": a space between the English words only.
    const QString joint = language == 0 ? QStringLiteral(" ") : QString();
    const QString ch = Catalogue(TextId::kCh, language);

    auto* frame = new QGroupBox(Catalogue(TextId::kRadio, language) + joint +
                                    Catalogue(TextId::kChannel, language),
                                this);
    cboRadioCh_ = new QComboBox(frame);
    cboRadioCh_->setObjectName(KeyName("fm-preset"));
    // Entries are numbered from 1, so list position 0 shows preset 1.
    for (int n = 1; n <= fm_presets::kPresetCount; ++n) {
        cboRadioCh_->addItem(ch + QString::number(n));
    }
    // The dialog filters this list's keys so that Enter moves into the grid (see eventFilter).
    cboRadioCh_->installEventFilter(this);
    auto* label = new QLabel(Catalogue(TextId::kChannel, language), frame);
    label->setBuddy(cboRadioCh_);

    auto* presets = new FieldGridModel(
        PresetFields(), fm_presets::kGridRows, fm_presets::kGridPairs,
        [this](const ImageField& field, const QString& text) { return ReadFrequency(field, text); },
        [this](const ImageField& field, const FieldValue& value) {
            // Shows a stored frequency with the model's separator; for example, 98.50000 is shown
            // as 98,50000 when the separator is a comma, and ReadFrequency turns it back.
            return QString::fromStdString(ValueText(field, value))
                .replace(QLatin1Char('.'), QLatin1Char(Model().decimalSeparator));
        },
        this);
    presets->SetHeaders(Catalogue(TextId::kRadio, language) + joint + ch,
                        Catalogue(TextId::kFrequency, language) + QStringLiteral("(MHz)"));
    grid_ = new FieldGrid(presets, {FrequencyKey, DigitKey, false}, frame);
    grid_->setObjectName(QStringLiteral("MSRadioGrid"));
    // The cell width is sized for the widest frequency text: three digits, a point and five
    // decimals.
    grid_->SetValueWidth(QStringLiteral("000.00000"));
    ShowInGrid(presets, fm_presets::kFirstPresetIndex);

    auto* frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(label, 0, 0);
    frameLayout->addWidget(cboRadioCh_, 0, 1);
    frameLayout->setColumnStretch(2, 1);
    frameLayout->addWidget(grid_, 1, 0, 1, 3);

    QHBoxLayout* buttons = ButtonRow({{"Command1", Catalogue(TextId::kOk, language), [this] { Ok(); }},
                                      {"Command2", Catalogue(TextId::kCancel, language), [this] { reject(); }}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    ShowValues(DecodeFields(model.radioImage, kFmPresets));
}

std::optional<FieldValue> FrmRadio::ReadFrequency(const ImageField& field, const QString& typed) {
    QString text = typed.trimmed();
    // A point is read as the decimal point; otherwise the locale's separator is.
    if (!text.contains(QLatin1Char('.'))) {
        text.replace(QLatin1Char(Model().decimalSeparator), QLatin1Char('.'));
    }
    auto read = ParseTypedValue(field, text.toStdString());
    if (!read) {
        return std::nullopt;  // no number (a lone "."): the cell keeps its frequency
    }
    // The clamped value is still returned and kept; the message only tells the user that the
    // frequency was moved.
    if (read->clamped) {
        prompt_.Ask({kProductName, Catalogue(TextId::kFrequencyOutOfRange, Language()),
                     PromptIcon::kExclamation, PromptButtons::kOk, {}});
    }
    return std::move(read->value);
}

bool FrmRadio::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the preset list goes to the first frequency.
    if (watched == cboRadioCh_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // CellOf(0) gives the cell of the first preset frequency.
            grid_->setCurrentIndex(grid_->Fields()->CellOf(0));
            grid_->setFocus();
            return true;
        }
    }
    return SettingsDialog::eventFilter(watched, event);
}

void FrmRadio::Ok() {
    // Writes a cell still being edited into the grid before Store reads the grid's values.
    grid_->Editor()->CommitOpenEditor();
    if (Store()) {
        accept();
    }
}

}  // namespace rqm47::ui
