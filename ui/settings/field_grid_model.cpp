/*
 * Keeps one value per field and maps each field to a pair of cells from its table row and column.
 * FieldAt and CellOf convert between cells and field positions, and data, flags and setData all
 * rely on FieldAt, so only value cells of fields show text, are editable and accept writes. Text
 * goes in through the read rule and comes out through the show rule.
 */
#include "ui/settings/field_grid_model.h"

namespace rqm47::ui {

FieldGridModel::FieldGridModel(std::span<const ImageField> fields, int rows, int pairs,
                               ReadRule read, ShowRule show, QObject* parent)
    : QAbstractTableModel(parent),
      fields_(fields),
      rows_(rows),
      pairs_(pairs),
      read_(std::move(read)),
      show_(std::move(show)) {
    // Values starts with one default per field, so values_ is indexed by field position.
    for (const ImageField& field : fields_) {
        values_.push_back(DefaultValue(field));
    }
}

void FieldGridModel::SetHeaders(const QString& number, const QString& value) {
    numberHeader_ = number;
    valueHeader_ = value;
    // The headers depend only on the column's parity, so every column is announced.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void FieldGridModel::SetValues(std::span<const FieldValue> values) {
    // A reset, not dataChanged, because the whole vector is replaced; it should hold one value per
    // field, as data indexes it by field position.
    beginResetModel();
    values_.assign(values.begin(), values.end());
    endResetModel();
}

int FieldGridModel::FieldAt(const QModelIndex& index) const {
    if (!index.isValid() || index.column() % 2 == 0) {
        return -1;
    }
    // Linear search: a field at row 1, column 2 owns cell (1, 5), and any cell no field owns gives
    // -1.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].row == index.row() && 2 * fields_[i].column + 1 == index.column()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QModelIndex FieldGridModel::CellOf(int i) const {
    // `i` must be a field's position; it is not checked.
    const ImageField& field = fields_[static_cast<std::size_t>(i)];
    return index(field.row, 2 * field.column + 1);
}

int FieldGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int FieldGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2 * pairs_;
}

QVariant FieldGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    // The number cell beside a value cell names its field.
    const int field = FieldAt(index.column() % 2 == 0 ? this->index(index.row(), index.column() + 1) : index);
    if (field < 0) {
        return {};
    }
    if (index.column() % 2 == 0) {
        // Field positions count from 0 but show from 1.
        return QString::number(field + 1);
    }
    return show_(fields_[static_cast<std::size_t>(field)], values_[static_cast<std::size_t>(field)]);
}

QVariant FieldGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Row headers count from 1.
        return QString::number(section + 1);
    }
    return section % 2 == 0 ? numberHeader_ : valueHeader_;
}

Qt::ItemFlags FieldGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (FieldAt(index) >= 0) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool FieldGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int field = FieldAt(index);
    if (role != Qt::EditRole || field < 0) {
        return false;
    }
    auto read = read_(fields_[static_cast<std::size_t>(field)], value.toString());
    // A text the read rule refuses leaves the value and sends no change.
    if (!read) {
        return false;
    }
    values_[static_cast<std::size_t>(field)] = std::move(*read);
    emit dataChanged(index, index);
    return true;
}

}  // namespace rqm47::ui
