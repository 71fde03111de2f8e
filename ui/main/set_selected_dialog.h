#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "model/channel_codec.h"

class QComboBox;

namespace rqm47::ui {

// Edit -> Set for Selected Channels: a field (TX Power, Scan Add, W/N, PTT ID, SignalCode,
// Decode, Encode) and one of its values, chosen for every selected channel at once.
class SetSelectedDialog : public QDialog {
    Q_OBJECT

public:
    // `choices` gives the entries a column's cells offer.
    SetSelectedDialog(std::function<QStringList(GridColumn)> choices, std::uint8_t languageIndex,
                      QWidget* parent = nullptr);

    GridColumn Column() const;
    QString Value() const;
    QComboBox* FieldList() const { return field_; }
    QComboBox* ValueList() const { return value_; }

private:
    std::function<QStringList(GridColumn)> choices_;
    QComboBox* field_ = nullptr;
    QComboBox* value_ = nullptr;
};

}  // namespace rqm47::ui
