/*
 * Builds the DTMF dialog. The encode group's controls come from the binder, and the code memories
 * sit in a FieldGrid whose model holds the fields starting at kFirstCodeIndex. ShowInGrid tells
 * the base dialog which slice of the set the grid carries, so ShowValues and Store move those
 * values to and from the grid instead of the binder. Default and Close both commit any open cell
 * editor first; Close writes only when Store accepts every value.
 */
#include "ui/settings/frm_dtmf.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "settings/dtmf.h"
#include "ui/settings/dialog_keys.h"
#include "ui/settings/field_grid.h"
#include "ui/settings/field_grid_model.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// The grid's slice of the set is kCodeCount fields from kFirstCodeIndex, the same start that is
// later passed to ShowInGrid.
std::span<const ImageField> CodeFields() {
    return std::span<const ImageField>(dtmf::kFields).subspan(dtmf::kFirstCodeIndex, dtmf::kCodeCount);
}

}  // namespace

FrmDTMF::FrmDTMF(RadioModel& model, QWidget* parent) : SettingsDialog(kDtmf, model, parent) {
    setObjectName(QStringLiteral("FrmDTMF"));
    QGroupBox* encode = Binder().BuildGroup(dtmf::kEncodeGroup, this);

    auto* ani = qobject_cast<FieldLineEdit*>(Binder().Control("ani-code"));
    // When the focus leaves the ANI box, its text is replaced by what AniCodeOnLeaving makes of
    // the typed text and the held text.
    connect(ani, &FieldLineEdit::left, this, [ani] {
        ani->setText(QString::fromStdString(
            AniCodeOnLeaving(ani->text().toStdString(), ani->HeldText().toStdString())));
    });

    auto* codes = new FieldGridModel(
        CodeFields(), dtmf::kCodeCount, 1,
        [](const ImageField& field, const QString& text) -> std::optional<FieldValue> {
            // A typed code always gives a value: the text keeps only the characters
            // KeepFieldCharacters lets through, with 0 as the first member.
            return FieldValue{0, KeepFieldCharacters(field, text.toStdString())};
        },
        [](const ImageField&, const FieldValue& value) { return QString::fromStdString(value.text); },
        this);
    codes->SetHeaders(Caption(dtmf::kNumberCaption), Caption(dtmf::kCodeCaption));
    grid_ = new FieldGrid(codes, {DtmfCodeKey, DtmfCodeKey, true}, this);
    grid_->setObjectName(QStringLiteral("GridDTMF"));
    grid_->SetValueWidth(QStringLiteral("#####"));
    ShowInGrid(codes, dtmf::kFirstCodeIndex);

    QHBoxLayout* buttons = ButtonRow({{"cmdDefault", Caption(kDefaultCaption), [this] { ApplyDefaults(); }},
                                      {"cmdClose", Caption(kCloseCaption), [this] { EncodeToImage(); }}});

    auto* top = new QHBoxLayout;
    top->addWidget(encode);
    top->addWidget(grid_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    MoveOnWithEnter(this);
    ShowValues(DecodeFields(model.radioImage, kDtmf));
}

void FrmDTMF::ApplyDefaults() {
    // Closes any cell still being edited and writes its text before the defaults are shown over
    // it.
    grid_->Editor()->CommitOpenEditor();
    ShowValues(DefaultValues(kDtmf));
}

void FrmDTMF::EncodeToImage() {
    grid_->Editor()->CommitOpenEditor();
    // Store writes nothing when any value is refused, and the dialog then stays open.
    if (Store()) {
        accept();
    }
}

}  // namespace rqm47::ui
