#include "ui/main/sel_columns_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

constexpr int kTextCaption = 1716;
constexpr int kTextOk = 1102;
constexpr int kTextCancel = 1103;
constexpr int kTextSelectAll = 1066;
constexpr int kTextInverse = 1067;

// Box captions by column; 0 marks the literal captions of columns 0, 9 and 10.
constexpr int kBoxCaptions[kGridColumnCount] = {0,    1200, 1202, 1211, 1212, 1213, 1219, 1216,
                                                1708, 0,    0,    1253, 1222, 1725, 1660};
constexpr int kFirstShown = static_cast<int>(GridColumn::kTxFrequency);
constexpr int kLastShown = static_cast<int>(GridColumn::kPttId);
// The boxes the buttons act on.
constexpr int kFirstSwitchable = 1;
constexpr int kLastSwitchable = 13;

QString BoxCaption(int column, std::uint8_t languageIndex) {
    if (column == static_cast<int>(GridColumn::kSignalCode)) {
        return languageIndex != 0 ? QStringLiteral("信令码") : QStringLiteral("SignalCode");
    }
    if (column == static_cast<int>(GridColumn::kPttId)) {
        return QStringLiteral("PTT ID");
    }
    return kBoxCaptions[column] != 0 ? Catalogue(kBoxCaptions[column], languageIndex) : QString();
}

}  // namespace

SelColumnsDialog::SelColumnsDialog(const ColumnVisibility& visible, std::uint8_t languageIndex,
                                   QWidget* parent)
    : QDialog(parent), result_(visible) {
    setObjectName(QStringLiteral("frmSelColumns"));
    setWindowTitle(Catalogue(kTextCaption, languageIndex));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int c = 0; c < kGridColumnCount; ++c) {
        auto* box = new QCheckBox(BoxCaption(c, languageIndex), this);
        box->setObjectName(QStringLiteral("ColumnSel%1").arg(c));
        box->setChecked(c >= 1 && visible[static_cast<std::size_t>(c)]);
        box->setVisible(c >= kFirstShown && c <= kLastShown);
        if (c >= kFirstShown && c <= kLastShown) {
            const int shown = c - kFirstShown;
            grid->addWidget(box, shown % 5, shown / 5);
        }
        boxes_[static_cast<std::size_t>(c)] = box;
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    const auto add = [this, buttons, languageIndex](int id, const char* name) {
        auto* button = new QPushButton(Catalogue(id, languageIndex), this);
        button->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(button);
        return button;
    };
    QPushButton* ok = add(kTextOk, "cmdOK");
    QPushButton* cancel = add(kTextCancel, "cmdCancel");
    QPushButton* all = add(kTextSelectAll, "cmdSelectAll");
    QPushButton* inverse = add(kTextInverse, "cmdInverse");
    ok->setDefault(true);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] {
        TakeBoxes();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, &SelColumnsDialog::SelectAll);
    connect(inverse, &QPushButton::clicked, this, &SelColumnsDialog::Inverse);
}

void SelColumnsDialog::SelectAll() {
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
