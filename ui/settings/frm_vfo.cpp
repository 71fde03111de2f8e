/*
 * Builds VFO Setup, one frame of controls for each side, and keeps the state of both sides in
 * panels_: OpenVfoSides fills it and CloseVfoSides writes it back. ShowPanels copies panels_ into
 * the controls with showing_ set, so band-list signals are ignored meanwhile. ReadPanels copies
 * the controls back, changing a frequency or offset only when the user changed it. Choosing
 * another band reads both sides, lets SwitchVfoBand swap the records, and shows the result. Tone
 * lists get ToneBoxKeys for focus, Esc and normalising, plus a key rule filter.
 */
#include "ui/settings/frm_vfo.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "model/key_rules.h"
#include "model/tone.h"
#include "ui/main/ui_text.h"
#include "ui/settings/dialog_keys.h"
#include "ui/widgets/key_rule_filter.h"

namespace rqm47::ui {
namespace {

// Longest text the frequency box accepts, e.g. "145.12500" is nine characters.
constexpr int kFrequencyBoxLength = 9;

const ImageField& FieldOf(VfoSide side, vfo::Field field) {
    // Indexes the side's field table by the enum's value, so the order of vfo::Field must match
    // the order of the table.
    return (side == VfoSide::kA ? vfo::kSideA : vfo::kSideB)[static_cast<std::size_t>(field)];
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A tone list's text: getting the focus remembers it and selects it, Esc puts it back, and
// leaving the box puts in the tone it normalises to (the remembered text when it is none).
class ToneBoxKeys : public QObject {
public:
    // The box is the parent, so this object is deleted with it; the combo's line edit is filtered
    // too, since typed keys and its own focus changes go there.
    ToneBoxKeys(QComboBox* box, const RadioModel& model) : QObject(box), box_(box), model_(model) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                held_ = box_->currentText();
                // The text is selected on the next pass of the event loop, and only if the box
                // still has the focus by then.
                QTimer::singleShot(0, box_, [this] {
                    if (box_->hasFocus()) {
                        box_->lineEdit()->selectAll();
                    }
                });
                break;
            case QEvent::FocusOut:
                // A popup opening takes the focus with PopupFocusReason; that is not leaving the
                // box, so the text is not normalised then.
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                    box_->setEditText(Text(NormalizeTone(model_, box_->currentText().toStdString(),
                                                         held_.toStdString())));
                }
                break;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    // Esc restores the text held on entering the box and is consumed, so the
                    // dialog does not see it.
                    box_->setEditText(held_);
                    return true;
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    QComboBox* box_;
    const RadioModel& model_;
    QString held_;
};

// The stored duplex value of a list entry: the lists of A and B show the entries in different
// orders, so they are matched by text.
int StoredDuplex(const ImageField& field, const QString& text, int languageIndex) {
    // The position of `text` among the field's entries is the stored value.
    const std::vector<std::string> entries = EntryTexts(field, languageIndex);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (Text(entries[i]) == text) {
            return static_cast<int>(i);
        }
    }
    // A text that matches no entry falls back to stored value 0.
    return 0;
}

// A long list is sized by the length of its longest text: measuring each of its entries when
// the dialog is laid out (2,000 offsets and every tone, on each side) would cost most of the
// time to open it. The lists have no icons, so no room is kept for one.
void SizeByLongestText(QComboBox* box) {
    qsizetype longest = 0;
    for (int i = 0; i < box->count(); ++i) {
        longest = std::max(longest, box->itemText(i).size());
    }
    // With this policy the width comes from the minimum contents length, not from measuring every
    // item.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The length is counted in characters, not pixels; a longest entry of 8 characters reserves
    // room for 8.
    box->setMinimumContentsLength(static_cast<int>(longest));
    box->setIconSize(QSize(0, 0));
}

}  // namespace

FrmVFO::FrmVFO(RadioModel& model, QWidget* parent) : SettingsDialog(kVfoSettings, model, parent) {
    setObjectName(QStringLiteral("FrmVFO"));
    auto* frames = new QHBoxLayout;
    frames->addWidget(BuildSide(VfoSide::kA));
    frames->addWidget(BuildSide(VfoSide::kB));
    QHBoxLayout* buttons = ButtonRow({{"cmdDefault", Caption(kDefaultCaption), [this] { ApplyDefaults(); }},
                                      {"cmdClose", Caption(kCloseCaption), [this] { EncodeToImage(); }}});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    MoveOnWithEnter(this);

    panels_ = OpenVfoSides(Model());
    ShowPanels();
}

QComboBox* FrmVFO::BuildToneBox(const ImageField& field, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(KeyName(field.key));
    box->setEditable(true);
    // Typed text never becomes a new entry; it only sets the edit text.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& tone : ToneList(Model())) {
        box->addItem(Text(tone));
    }
    SizeByLongestText(box);
    KeyRuleFilter::Install(box, ToneKey);
    // Owned by the box through its parent, so no pointer to it is kept.
    new ToneBoxKeys(box, Model());
    return box;
}

QGroupBox* FrmVFO::BuildSide(VfoSide side) {
    // s indexes sides_, panels_ and the per-side arrays alike.
    const auto s = static_cast<std::size_t>(SideIndex(side));
    auto* frame = new QGroupBox(Caption(vfo::kGroups[s]), this);
    auto* grid = new QGridLayout(frame);
    SideControls& c = sides_[s];
    const auto field = [side](vfo::Field f) -> const ImageField& { return FieldOf(side, f); };
    const auto list = [this, frame, &field](vfo::Field f) {
        return qobject_cast<QComboBox*>(Binder().BuildControl(field(f), frame));
    };
    // Puts the caption in column 0 as the control's buddy, the control in column 1, and a unit
    // label in column 2 only when one is given.
    const auto row = [grid, frame](int at, const QString& caption, QWidget* control,
                                         const QString& unit = {}) {
        auto* label = new QLabel(caption, frame);
        label->setBuddy(control);
        grid->addWidget(label, at, 0);
        grid->addWidget(control, at, 1);
        if (!unit.isEmpty()) {
            grid->addWidget(new QLabel(unit, frame), at, 2);
        }
    };
    // Takes the row and caption from the field's table entry, so the grid rows follow the table.
    const auto captioned = [this, &field, &row](vfo::Field f, QWidget* control, const QString& unit = {}) {
        row(field(f).row, Caption(field(f).caption), control, unit);
    };

    // Created in the order of the rows, so that Tab and Enter go down the frame.
    c.frequency = new DialogLineEdit(frame);
    c.frequency->setObjectName(KeyName(field(vfo::kFrequency).key));
    c.frequency->setMaxLength(kFrequencyBoxLength);
    KeyRuleFilter::Install(c.frequency, FrequencyKey);
    // Leaving the frequency box limits its text to the band that panels_ holds for this side at
    // that moment.
    connect(c.frequency, &DialogLineEdit::left, this, [this, s] {
        QLineEdit* box = sides_[s].frequency;
        box->setText(Text(ClampToBand(Model(), box->text().toStdString(), panels_[s].band)));
    });
    captioned(vfo::kFrequency, c.frequency, Caption(vfo::kMegahertz));

    c.band = list(vfo::kBand);
    connect(c.band, &QComboBox::currentIndexChanged, this, [this, side](int band) {
        // Ignored while ShowPanels sets the index, so showing a panel is not taken as the user
        // choosing a band.
        if (!showing_) {
            BandChosen(side, band);
        }
    });
    captioned(vfo::kBand, c.band);

    c.range = new QLineEdit(frame);
    c.range->setObjectName(side == VfoSide::kA ? QStringLiteral("vfo-a-range") : QStringLiteral("vfo-b-range"));
    c.range->setReadOnly(true);
    // Read-only and ClickFocus, so Tab skips the range box; its row is the one under the band
    // list, since it has no field of its own.
    c.range->setFocusPolicy(Qt::ClickFocus);
    row(field(vfo::kBand).row + 1, Caption(vfo::kRangeCaption), c.range);

    c.power = list(vfo::kPower);
    captioned(vfo::kPower, c.power);
    c.rxTone = BuildToneBox(field(vfo::kRxTone), frame);
    captioned(vfo::kRxTone, c.rxTone);
    c.txTone = BuildToneBox(field(vfo::kTxTone), frame);
    captioned(vfo::kTxTone, c.txTone);
    c.bandwidth = list(vfo::kBandwidth);
    captioned(vfo::kBandwidth, c.bandwidth);

    c.step = list(vfo::kStep);
    for (int i = 0; i < c.step->count(); ++i) {
        // Adds the kilohertz caption to each step entry, e.g. "12.5" becomes "12.5 " plus the
        // caption.
        c.step->setItemText(i, c.step->itemText(i) + QLatin1Char(' ') + Caption(vfo::kKilohertz));
    }
    captioned(vfo::kStep, c.step);

    // A lists "+" before "-", B the other way round.
    c.duplex = new QComboBox(frame);
    c.duplex->setObjectName(KeyName(field(vfo::kDuplex).key));
    // List positions differ between the sides, so ShowPanels and ReadPanels match entries by text,
    // not by position.
    for (const int stored : side == VfoSide::kA ? std::array{0, 2, 1} : std::array{0, 1, 2}) {
        c.duplex->addItem(Text(EntryText(field(vfo::kDuplex), stored, Language())));
    }
    captioned(vfo::kDuplex, c.duplex);

    c.offset = new QComboBox(frame);
    c.offset->setObjectName(KeyName(field(vfo::kOffset).key));
    for (int i = 0; i < kVfoOffsetCount; ++i) {
        c.offset->addItem(Text(vfo::OffsetText(i, Model().decimalSeparator)));
    }
    SizeByLongestText(c.offset);
    // activated fires on any user choice, even of the entry already shown, so choosing it again
    // still marks the offset as chosen.
    connect(c.offset, &QComboBox::activated, this, [this, s] { offsetChosen_[s] = true; });
    captioned(vfo::kOffset, c.offset, Caption(vfo::kMegahertz));

    c.signalCode = list(vfo::kSignalCode);
    captioned(vfo::kSignalCode, c.signalCode);
    // An empty stretching row below the last one keeps the rows at the top of the frame.
    grid->setRowStretch(grid->rowCount(), 1);
    return frame;
}

void FrmVFO::ShowPanels() {
    // Set for the whole copy so that band-list signals raised by setCurrentIndex do not start a
    // band switch.
    showing_ = true;
    for (const VfoSide side : {VfoSide::kA, VfoSide::kB}) {
        const auto s = static_cast<std::size_t>(SideIndex(side));
        const VfoPanel& p = panels_[s];
        SideControls& c = sides_[s];
        c.frequency->setText(Text(p.frequency));
        // The text as shown, so ReadPanels can tell whether the user edited it.
        shownFrequency_[s] = c.frequency->text();
        c.band->setCurrentIndex(p.band);
        c.range->setText(Text(vfo::RangeText(Model(), p.band)));
        c.power->setCurrentIndex(p.power);
        c.rxTone->setEditText(Text(p.rxTone));
        c.txTone->setEditText(Text(p.txTone));
        c.bandwidth->setCurrentIndex(p.bandwidth);
        c.step->setCurrentIndex(p.step);
        c.duplex->setCurrentIndex(
            c.duplex->findText(Text(EntryText(FieldOf(side, vfo::kDuplex), p.duplex, Language()))));
        c.offset->setCurrentIndex(p.offset);
        // The shown offset and a cleared chosen flag let ReadPanels keep an offset the user did
        // not touch.
        shownOffset_[s] = p.offset;
        offsetChosen_[s] = false;
        c.signalCode->setCurrentIndex(p.signalCode);
    }
    showing_ = false;
}

void FrmVFO::ReadPanels() {
    for (const VfoSide side : {VfoSide::kA, VfoSide::kB}) {
        const auto s = static_cast<std::size_t>(SideIndex(side));
        VfoPanel& p = panels_[s];
        const SideControls& c = sides_[s];
        // An unchanged frequency keeps its stored value; only an edited one goes through
        // ClampToBand.
        if (c.frequency->text() != shownFrequency_[s]) {
            p.frequency = ClampToBand(Model(), c.frequency->text().toStdString(), p.band);
        }
        p.power = c.power->currentIndex();
        // The previous tone is passed as the fallback when the typed text normalises to no tone.
        p.rxTone = NormalizeTone(Model(), c.rxTone->currentText().toStdString(), p.rxTone);
        p.txTone = NormalizeTone(Model(), c.txTone->currentText().toStdString(), p.txTone);
        p.bandwidth = c.bandwidth->currentIndex();
        p.step = c.step->currentIndex();
        p.duplex = StoredDuplex(FieldOf(side, vfo::kDuplex), c.duplex->currentText(), Language());
        // An offset the list cannot show keeps its stored bytes until one is chosen.
        if (offsetChosen_[s] || c.offset->currentIndex() != shownOffset_[s]) {
            p.SetOffset(c.offset->currentIndex());
        }
        p.signalCode = c.signalCode->currentIndex();
    }
}

void FrmVFO::BandChosen(VfoSide side, int band) {
    // A negative band means the list has no selection; the band already held means there is
    // nothing to switch.
    if (band < 0 || band == panels_[static_cast<std::size_t>(SideIndex(side))].band) {
        return;
    }
    // Reads both sides first, so that edits are in panels_ before SwitchVfoBand writes them into
    // the records of the old band.
    ReadPanels();
    SwitchVfoBand(Model(), panels_, side, band);
    ShowPanels();
}

void FrmVFO::ApplyDefaults() {
    ReadPanels();
    // Reads the panels first so that edits not replaced by defaults survive, such as the
    // frequencies.
    ApplyVfoDefaults(Model(), panels_);
    ShowPanels();
}

// Close runs no Store check here: the panels are written through CloseVfoSides and the dialog
// always accepts.
void FrmVFO::EncodeToImage() {
    ReadPanels();
    CloseVfoSides(Model(), panels_);
    accept();
}

}  // namespace rqm47::ui
