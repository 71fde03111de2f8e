/*
 * Offers a field and a value for a bulk edit of channels. The field box lists the kSettable
 * columns and stores each GridColumn as int item data. The value box is refilled from choices_
 * whenever the field changes. After the dialog closes, the caller reads Column() and Value(); the
 * dialog itself changes nothing.
 */
#include "ui/main/set_selected_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "model/channel_columns.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

// The fields a bulk edit sets: every list column that carries an image field.
constexpr std::array kSettable{GridColumn::kTxPower, GridColumn::kScanAdd,    GridColumn::kBandwidth,
                               GridColumn::kPttId,   GridColumn::kSignalCode, GridColumn::kDecode,
                               GridColumn::kEncode};

}  // namespace

// choices_ is moved in before the body runs, so the first fill can call it.
SetSelectedDialog::SetSelectedDialog(std::function<QStringList(GridColumn)> choices,
                                     std::uint8_t languageIndex, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)) {
    setObjectName(QStringLiteral("frmSetForSelected"));
    // The window title is the menu caption with its mnemonic and "..." removed: "Set &All..."
    // would become "Set All".
    QString title = WithoutMnemonic(Catalogue(TextId::kMenuSetForSelected, languageIndex));
    title.remove(QStringLiteral("..."));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("cboField"));
    for (const GridColumn column : kSettable) {
        // The column number rides along as item data, and Column() reads it back.
        field_->addItem(ToQString(ColumnCaptionText(column, languageIndex)), static_cast<int>(column));
    }
    value_ = new QComboBox(this);
    value_->setObjectName(QStringLiteral("cboValue"));
    form->addRow(Catalogue(TextId::kSetField, languageIndex), field_);
    form->addRow(Catalogue(TextId::kSetValue, languageIndex), value_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(Catalogue(TextId::kOk, languageIndex), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Catalogue(TextId::kCancel, languageIndex), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing first stops the values of the previous field from piling up; the value box then
    // shows the first choice.
    const auto fill = [this] {
        value_->clear();
        value_->addItems(choices_(Column()));
    };
    connect(field_, &QComboBox::currentIndexChanged, this, fill);
    // The first item was added before the connection existed, so the value list is filled once by
    // hand.
    fill();
}

GridColumn SetSelectedDialog::Column() const {
    // Relies on each field item carrying its GridColumn as int data.
    return static_cast<GridColumn>(field_->currentData().toInt());
}

// Empty when the chosen field offers no values.
QString SetSelectedDialog::Value() const { return value_->currentText(); }

}  // namespace rqm47::ui
