#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "settings/field_codec.h"

namespace rqm47::ui {

// A grid of numbered fields (the DTMF code memories, the FM presets): field i of `fields` is
// number i + 1 and sits at the row and column its table gives it; column c of the table is the
// grid's column pair 2c (the number) and 2c + 1 (the value, edited in place). The model holds the
// dialog's values; the image is written only when the dialog closes with Close or OK.
class FieldGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A typed text made the field's value, or nothing to keep the cell as it was.
    using ReadRule = std::function<std::optional<FieldValue>(const ImageField& field, const QString& text)>;
    // A value as the cell shows it.
    using ShowRule = std::function<QString(const ImageField& field, const FieldValue& value)>;

    FieldGridModel(std::span<const ImageField> fields, int rows, int pairs, ReadRule read,
                   ShowRule show, QObject* parent);

    void SetHeaders(const QString& number, const QString& value);
    void SetValues(std::span<const FieldValue> values);
    const std::vector<FieldValue>& Values() const { return values_; }

    // The field at a cell, or -1: the value cells of the fields only.
    int FieldAt(const QModelIndex& index) const;
    // The value cell of field `i`.
    QModelIndex CellOf(int i) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::span<const ImageField> fields_;
    int rows_;
    int pairs_;
    ReadRule read_;
    ShowRule show_;
    QString numberHeader_;
    QString valueHeader_;
    std::vector<FieldValue> values_;
};

}  // namespace rqm47::ui
