/*
 * Shows one check box per grid column and turns the ticks into a ColumnVisibility. A box is
 * created for every entry of kChannelColumns, but only offered columns are shown and placed in the
 * grid, filled down columns of five. Ticks stay in the boxes until OK: TakeBoxes copies the
 * switchable range into result_. After Cancel, result_ keeps the visibility passed in. Select All,
 * Inverse and TakeBoxes all walk the same index range over boxes_, which is indexed by GridColumn
 * value.
 */
#include "ui/main/sel_columns_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

// The boxes the buttons act on: every column but CH and More.
constexpr int kFirstSwitchable = static_cast<int>(GridColumn::kRxFrequency);
// These loops assume the GridColumn values from kRxFrequency to kScrambler are contiguous indexes
// into boxes_.
constexpr int kLastSwitchable = static_cast<int>(GridColumn::kScrambler);

}  // namespace

SelColumnsDialog::SelColumnsDialog(const ColumnVisibility& visible, std::uint8_t languageIndex,
                                   QWidget* parent)
    : QDialog(parent), result_(visible) {
    setObjectName(QStringLiteral("frmSelColumns"));
    setWindowTitle(Catalogue(TextId::kVisibleColumns, languageIndex));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int shown = 0;
    // Columns that are not offered still get a hidden box, so the index loops find a box for each
    // column in kChannelColumns.
    for (const ChannelColumn& column : kChannelColumns) {
        const auto c = static_cast<std::size_t>(column.column);
        // Box 0 (the channel number) has neither caption nor state.
        auto* box = new QCheckBox(
            c == 0 ? QString() : ToQString(ColumnCaptionText(column.column, languageIndex)), this);
        box->setObjectName(QStringLiteral("ColumnSel%1").arg(c));
        // Box 0 is never checked, whatever visible[0] holds.
        box->setChecked(c >= 1 && visible[c]);
        box->setVisible(column.offered);
        if (column.offered) {
            // Fills down, then across: the seventh offered box (shown = 6) lands in row 1, column
            // 1.
            grid->addWidget(box, shown % 5, shown / 5);
            ++shown;
        }
        boxes_[c] = box;
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    // Buttons are laid out in the order they are added.
    const auto add = [this, buttons, languageIndex](TextId id, const char* name) {
        auto* button = new QPushButton(Catalogue(id, languageIndex), this);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    QPushButton* ok = add(TextId::kOk, "cmdOK");
    QPushButton* cancel = add(TextId::kCancel, "cmdCancel");
    QPushButton* all = add(TextId::kSelectAll, "cmdSelectAll");
    QPushButton* inverse = add(TextId::kInverse, "cmdInverse");
    ok->setDefault(true);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] {
        TakeBoxes();
        // Result() must be ready by the time exec() returns Accepted, so TakeBoxes runs before
        // accept.
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &SelColumnsDialog::SelectAll);
    connect(inverse, &QPushButton::clicked, this, &SelColumnsDialog::Inverse);
}

void SelColumnsDialog::SelectAll() {
    // Hidden boxes in the range are ticked too, and OK copies them like any other.
    for (int c = kFirstSwitchable; c <= kLastSwitchable; ++c) {
        boxes_[static_cast<std::size_t>(c)]->setChecked(true);
    }
}

void SelColumnsDialog::Inverse() {
    // The RX Freq column stays: every edit of an empty channel starts there.
    for (int c = kFirstSwitchable + 1; c <= kLastSwitchable; ++c) {
        QCheckBox* box = boxes_[static_cast<std::size_t>(c)];
        box->setChecked(!box->isChecked());
    }
}

void SelColumnsDialog::TakeBoxes() {
    // Entries outside the range keep the values given to the constructor.
    for (int c = kFirstSwitchable; c <= kLastSwitchable; ++c) {
        result_[static_cast<std::size_t>(c)] = boxes_[static_cast<std::size_t>(c)]->isChecked();
    }
}

void SelColumnsDialog::keyPressEvent(QKeyEvent* event) {
    // Enter in a box moves on as Tab does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        qobject_cast<QCheckBox*>(focusWidget()) != nullptr) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace rqm47::ui
