/*
 * Builds a form panel that edits one channel at a time and lies over the grid widget it covers.
 * Each field is filled from the channel's row of the table model and written back with setData on
 * the same cell, so the grid's own commit rules apply; the signal type and signalling code go
 * straight to the radio model. The filling_ flag marks changes the panel makes while filling its
 * fields, so the handlers that store user edits ignore them. Every store ends with Refill, so the
 * fields show what was actually kept. Text fields commit on focus loss or Enter, compared with the
 * text they had on focus.
 */
#include "ui/main/pic_gui.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "model/channel_columns.h"
#include "model/key_rules.h"
#include "model/option_signal.h"
#include "model/signalling_code.h"
#include "model/tone.h"
#include "ui/main/channel_table_model.h"
#include "ui/main/ui_text.h"
#include "ui/widgets/key_rule_filter.h"

namespace rqm47::ui {
namespace {

// Channel numbers run from 1 to kChannels, and a channel's row index is its number minus one.
constexpr int kChannels = 128;

// The list fields and the grid column each stands for.
constexpr std::array kListColumns{GridColumn::kScanAdd, GridColumn::kTxPower,
                                  GridColumn::kBandwidth, GridColumn::kPttId};

QStringList ToStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list << ToQString(text);
    }
    return list;
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The text box of a field: the field itself, or the text part of a tone list.
QLineEdit* LineOf(QWidget* field) {
    // For a combo box lineEdit() is null unless the box is editable, so fixed lists give null
    // here.
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(field);
}

// findText yields -1 for text not in the list, which clears the selection; an editable box then
// still shows the text, so a tone value outside the list stays visible.
void ShowText(QComboBox* combo, const QString& text) {
    if (combo->isEditable()) {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        combo->setEditText(text);
    } else {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    }
}

}  // namespace

PicGui::PicGui(RadioModel& model, ChannelTableModel* channels, QWidget* covered, QWidget* parent)
    : QFrame(parent), model_(model), channels_(channels), covered_(covered) {
    setObjectName(QStringLiteral("PicGUI"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    CreateFields();
    // The panel is a view of the channel: whatever changes the rows changes the fields.
    const auto refill = [this] {
        if (!filling_) {
            Refill();
        }
    };
    connect(channels_, &QAbstractItemModel::dataChanged, this, refill);
    connect(channels_, &QAbstractItemModel::modelReset, this, refill);
    // Watching the covered widget lets the panel follow its moves and resizes in eventFilter.
    covered_->installEventFilter(this);
    ApplyLanguage();
}

void PicGui::CreateFields() {
    auto* form = new QGridLayout;
    int line = 0;
    // Each field gets a caption stored by its column index for ApplyLanguage, and a row in the
    // form. An editable tone list's inner line edit is watched too, because it, not the box, gets
    // the focus and the keys.
    const auto addField = [this, form, &line](GridColumn column, QWidget* field) {
        auto* caption = new QLabel(this);
        caption->setBuddy(field);
        captions_[static_cast<std::size_t>(column)] = caption;
        form->addWidget(caption, line, 0);
        form->addWidget(field, line, 1);
        ++line;
        field->installEventFilter(this);
        if (QLineEdit* text = LineOf(field); text != nullptr && text != field) {
            text->installEventFilter(this);
        }
    };
    const auto textField = [this](const char* name, KeyRule rule) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        KeyRuleFilter::Install(field, rule);
        return field;
    };
    const auto listField = [this](const char* name, bool editable) {
        auto* field = new QComboBox(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setEditable(editable);
        // NoInsert keeps text typed into an editable list from being added as a new entry.
        field->setInsertPolicy(QComboBox::NoInsert);
        return field;
    };

    udChannel_ = new QSpinBox(this);
    udChannel_->setObjectName(QStringLiteral("UDChannelGUI"));
    udChannel_->setRange(1, kChannels);
    udChannel_->setWrapping(true);  // Up on 128 gives 1, Down on 1 gives 128
    // A value left out of range when editing ends is corrected to the nearest end, e.g. 0 becomes
    // 1.
    udChannel_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    udChannel_->findChild<QLineEdit*>()->setObjectName(QStringLiteral("TxtChannelGUI"));
    lblChannel_ = new QLabel(this);
    form->addWidget(lblChannel_, line, 0);
    form->addWidget(udChannel_, line++, 1);
    udChannel_->installEventFilter(this);
    // Only a user's change announces itself; SetChannel sets filling_, so its change neither
    // refills twice nor emits.
    connect(udChannel_, &QSpinBox::valueChanged, this, [this](int channel) {
        if (!filling_) {
            Refill();
            emit channelSelected(channel);
        }
    });

    txtRx_ = textField("TxtRxFreqGUI", FrequencyKey);
    addField(GridColumn::kRxFrequency, txtRx_);
    txtTx_ = textField("TxtTxFreqGUI", FrequencyKey);
    addField(GridColumn::kTxFrequency, txtTx_);
    cboDecode_ = listField("CboDecodeGUI", true);
    KeyRuleFilter::Install(cboDecode_, ToneKey);
    addField(GridColumn::kDecode, cboDecode_);
    cboEncode_ = listField("CboEncodeGUI", true);
    KeyRuleFilter::Install(cboEncode_, ToneKey);
    addField(GridColumn::kEncode, cboEncode_);
    cboPower_ = listField("CboTxPowerGUI", false);
    addField(GridColumn::kTxPower, cboPower_);
    cboScan_ = listField("CboScanGUI", false);
    addField(GridColumn::kScanAdd, cboScan_);
    cboBandwidth_ = listField("CboWNGUI", false);
    addField(GridColumn::kBandwidth, cboBandwidth_);
    txtName_ = textField("TxtChNameGUI", ChannelNameKey);
    addField(GridColumn::kName, txtName_);
    cboPttId_ = listField("CboPttIDGUI", false);
    addField(GridColumn::kPttId, cboPttId_);

    for (QComboBox* tone : {cboDecode_, cboEncode_}) {
        const GridColumn column = tone == cboDecode_ ? GridColumn::kDecode : GridColumn::kEncode;
        // Choosing a tone from the list stores it at once; an empty current text is not stored.
        connect(tone, &QComboBox::activated, this, [this, tone, column](int) {
            if (!tone->currentText().isEmpty()) {
                StoreCell(column, tone->currentText());
            }
        });
    }
    // Fixed lists store the chosen entry's text on activation, which fires only for user choices.
    for (const GridColumn column : kListColumns) {
        QComboBox* list = List(column);
        connect(list, &QComboBox::activated, this,
                [this, list, column](int) { StoreCell(column, list->currentText()); });
    }

    fraSignal_ = new QGroupBox(this);
    fraSignal_->setObjectName(QStringLiteral("fraSignalGUI"));
    cboSignal_ = listField("CboSignalGUI", false);
    // Watched so that eventFilter blocks typing in it, as in the other fixed lists.
    cboSignal_->installEventFilter(this);
    connect(cboSignal_, &QComboBox::activated, this, [this](int index) { StoreSignalType(index); });
    txtSignal_ = textField("TxtSignalGUI", DigitKey);
    txtSignal_->setMaxLength(kSignallingCodeMaxLength);
    // The code field is not in the form, so it is watched here for focus, Enter and Escape.
    txtSignal_->installEventFilter(this);
    lblSignalType_ = new QLabel(this);
    lblSignalType_->setObjectName(QStringLiteral("LblSignalGUI0"));
    lblSignalCode_ = new QLabel(this);
    lblSignalCode_->setObjectName(QStringLiteral("LblSignalGUI1"));
    auto* signal = new QGridLayout(fraSignal_);
    signal->addWidget(lblSignalType_, 0, 0);
    signal->addWidget(cboSignal_, 0, 1);
    signal->addWidget(lblSignalCode_, 1, 0);
    signal->addWidget(txtSignal_, 1, 1);

    cmdClear_ = new QPushButton(this);
    cmdClear_->setObjectName(QStringLiteral("CmdClearGUI"));
    cmdClose_ = new QPushButton(this);
    cmdClose_->setObjectName(QStringLiteral("CmdCloseGUI"));
    connect(cmdClear_, &QPushButton::clicked, this, &PicGui::clearRequested);
    connect(cmdClose_, &QPushButton::clicked, this, &PicGui::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear_);
    buttons->addWidget(cmdClose_);

    auto* fields = new QHBoxLayout;
    fields->addLayout(form);
    fields->addWidget(fraSignal_, 0, Qt::AlignTop);
    fields->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
}

void PicGui::showEvent(QShowEvent* event) {
    // Takes the covered widget's rectangle when shown; eventFilter keeps it there afterwards.
    setGeometry(covered_->geometry());
    QFrame::showEvent(event);
}

int PicGui::Channel() const {
    return udChannel_->value();
}

void PicGui::SetChannel(int channel) {
    // Numbers outside 1..128 are ignored and the panel keeps its channel.
    if (channel < 1 || channel > kChannels) {
        return;
    }
    {
        // QScopedValueRollback restores filling_ at the closing brace, before Refill runs.
        QScopedValueRollback guard(filling_, true);
        udChannel_->setValue(channel);
    }
    Refill();
}

QComboBox* PicGui::List(GridColumn column) const {
    switch (column) {
        case GridColumn::kScanAdd:
            return cboScan_;
        case GridColumn::kTxPower:
            return cboPower_;
        case GridColumn::kBandwidth:
            return cboBandwidth_;
        case GridColumn::kPttId:
            return cboPttId_;
        default:
            // Columns that are not fixed lists give null; the callers here pass only kListColumns.
            return nullptr;
    }
}

QString PicGui::CellText(GridColumn column) const {
    // Channel 5 reads row 4, and the column's enum value is its model column.
    return channels_->index(Channel() - 1, static_cast<int>(column)).data(Qt::EditRole).toString();
}

void PicGui::Refill() {
    // Held for the whole refill, so no field change made here is stored back.
    QScopedValueRollback guard(filling_, true);
    for (QLineEdit* field : {txtRx_, txtTx_, txtName_}) {
        const GridColumn column = field == txtRx_   ? GridColumn::kRxFrequency
                                  : field == txtTx_ ? GridColumn::kTxFrequency
                                                    : GridColumn::kName;
        field->setText(CellText(column));
        // original_ is reset to the shown text, so a following focus loss sees no change.
        original_[field] = field->text();
    }
    ShowText(cboDecode_, CellText(GridColumn::kDecode));
    original_[cboDecode_] = cboDecode_->currentText();
    // A channel with no transmit frequency has its encode tone disabled and shown blank.
    const bool transmits = !txtTx_->text().isEmpty();
    cboEncode_->setEnabled(transmits);
    ShowText(cboEncode_, transmits ? CellText(GridColumn::kEncode) : QString());
    original_[cboEncode_] = cboEncode_->currentText();
    for (const GridColumn column : kListColumns) {
        ShowText(List(column), CellText(column));
    }
    const auto types = OptionSignalsFor(model_.modelVariant);
    const auto stored = DecodeOptionSignal(model_.radioImage, Channel());
    const auto found = std::find(types.begin(), types.end(), stored);
    // The stored type's position in the variant's type list is the combo index; a type not in the
    // list leaves nothing selected.
    cboSignal_->setCurrentIndex(found == types.end() ? -1
                                                     : static_cast<int>(found - types.begin()));
    txtSignal_->setText(ToQString(LoadSignallingCode(model_, Channel())));
    original_[txtSignal_] = txtSignal_->text();
    ShowSignalFields();
}

void PicGui::ApplyLanguage() {
    const int language = model_.languageIndex;
    lblChannel_->setText(ToQString(ColumnCaptionText(GridColumn::kChannel, language)));
    // Columns without a field have a null caption and are skipped.
    for (std::size_t c = 0; c < captions_.size(); ++c) {
        if (captions_[c] != nullptr) {
            captions_[c]->setText(
                ToQString(ColumnCaptionText(static_cast<GridColumn>(c), language)));
        }
    }
    {
        // Clearing and refilling the lists changes their current text; the guard keeps that from
        // being stored, and the Refill after it restores the channel's values.
        QScopedValueRollback guard(filling_, true);
        const QStringList tones = ToStringList(ToneList(model_));
        for (QComboBox* tone : {cboDecode_, cboEncode_}) {
            tone->clear();
            tone->addItems(tones);
        }
        for (const GridColumn column : kListColumns) {
            List(column)->clear();
            List(column)->addItems(ToStringList(ListChoices(column, language)));
        }
        cboSignal_->clear();
        for (const OptionSignal type : OptionSignalsFor(model_.modelVariant)) {
            cboSignal_->addItem(ToQString(OptionSignalText(type, language)));
        }
        fraSignal_->setTitle(Catalogue(TextId::kMenuOptionSignal, language));
        lblSignalType_->setText(Catalogue(TextId::kSignalType, language));
        lblSignalCode_->setText(Catalogue(TextId::kCode, language));
        cmdClear_->setText(Catalogue(TextId::kClear, language));
        cmdClose_->setText(Catalogue(TextId::kClose, language));
    }
    Refill();
}

// The code field belongs to every type (a new channel has "None" and the code "000"); the
// type's own settings have no fields of their own yet.
void PicGui::ShowSignalFields() {
    lblSignalCode_->setVisible(true);
    txtSignal_->setVisible(true);
}

// Turns any exception from a store into editFailed, with the message for a std::exception and an
// empty text otherwise, so none escapes into the Qt slot or event handler that called.
void PicGui::Guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        emit editFailed(QString::fromUtf8(error.what()));
    } catch (...) {
        emit editFailed(QString());
    }
}

void PicGui::StoreCell(GridColumn column, const QString& text) {
    // Values that Refill puts into the fields are not stored back.
    if (filling_) {
        return;
    }
    Guarded([&] {
        channels_->setData(channels_->index(Channel() - 1, static_cast<int>(column)), text);
    });
    Refill();  // a refused value shows what the channel holds
    emit channelEdited(Channel());
}

void PicGui::StoreSignalType(int index) {
    const auto types = OptionSignalsFor(model_.modelVariant);
    // An index of -1 (no selection), or one past the variant's types, is ignored.
    if (filling_ || index < 0 || index >= static_cast<int>(types.size())) {
        return;
    }
    const int channel = Channel();
    Guarded([&] {
        // The grid model's ChannelChanged is called only when CommitOptionSignal reports a change.
        if (CommitOptionSignal(model_, channels_->Rows(), channel,
                               types[static_cast<std::size_t>(index)])) {
            channels_->ChannelChanged(channel);
        }
    });
    Refill();
    emit channelEdited(channel);
}

void PicGui::CommitText(QWidget* field) {
    QLineEdit* line = LineOf(field);
    // Text equal to what the field held at focus is not stored, so moving through the fields
    // writes nothing.
    if (filling_ || line == nullptr || line->text() == original_.value(field)) {
        return;
    }
    const QString text = line->text();
    if (field == txtRx_) {
        StoreCell(GridColumn::kRxFrequency, text);
    } else if (field == txtTx_) {
        StoreCell(GridColumn::kTxFrequency, text);
    } else if (field == txtName_) {
        StoreCell(GridColumn::kName, text);
    } else if (field == cboDecode_) {
        StoreCell(GridColumn::kDecode, text);
    } else if (field == cboEncode_) {
        StoreCell(GridColumn::kEncode, text);
    } else if (field == txtSignal_) {
        // The field shows the code as StoreSignallingCode returns it, and original_ takes that
        // text, so the next focus loss does not store it again.
        Guarded([&] {
            txtSignal_->setText(
                ToQString(StoreSignallingCode(model_, Channel(), text.toStdString())));
        });
        original_[txtSignal_] = txtSignal_->text();
        emit channelEdited(Channel());
    }
}

bool PicGui::eventFilter(QObject* watched, QEvent* event) {
    if (watched == covered_) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            // The panel follows the covered widget; returning false lets that widget handle the
            // event as usual.
            setGeometry(covered_->geometry());
        }
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    // A tone list's text part stands for its list.
    QWidget* field = widget;
    // Events on a tone list's inner line edit are handled as events on the list, which is the key
    // original_ uses.
    if (widget == cboDecode_->lineEdit()) {
        field = cboDecode_;
    } else if (widget == cboEncode_->lineEdit()) {
        field = cboEncode_;
    }
    // Only fields with a text box take part in remembering, committing and restoring text.
    const bool text = LineOf(field) != nullptr && field != udChannel_;
    switch (event->type()) {
        case QEvent::FocusIn:
            if (text) {
                original_[field] = LineOf(field)->text();
                // selectAll runs once the current event is done, so the line edit's own focus
                // handling does not undo the selection.
                QTimer::singleShot(0, LineOf(field), &QLineEdit::selectAll);
            }
            return false;
        case QEvent::FocusOut:
            // Focus lost to a popup, such as a tone list's drop-down, is not a commit; a choice
            // from the list arrives through activated.
            if (text && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                CommitText(field);
            }
            return false;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnter(key)) {
                if (text) {
                    CommitText(field);
                }
                focusNextChild();  // Enter moves on as Tab does
                return true;
            }
            // Escape restores the text the field had at focus, and the key is consumed.
            if (key->key() == Qt::Key_Escape && text) {
                LineOf(field)->setText(original_.value(field));
                return true;
            }
            // A list of fixed choices takes no typing (arrows and the mouse choose).
            auto* list = qobject_cast<QComboBox*>(field);
            // Consuming printable keys stops a fixed list's keyboard search from changing the
            // choice.
            return list != nullptr && !list->isEditable() && !key->text().isEmpty() &&
                   key->text().at(0).isPrint();
        }
        default:
            return false;
    }
}

}  // namespace rqm47::ui
