/*
 * Exposes the radio image as a flat table with one row per record (kRecordCount) and one column
 * per byte (kRecordSize). data shows each byte through ByteCellText, and headers come from
 * ByteHeaderText and RecordHeaderText. setData parses text with CellTextToByte, writes the byte
 * into image_, and emits dataChanged, which the memory map dialog uses to refresh its read-out.
 */
#include "ui/mapview/memory_map_model.h"

#include "model/memory_map.h"

namespace rqm47::ui {

MemoryMapModel::MemoryMapModel(const RadioImage& image, QObject* parent)
    : QAbstractTableModel(parent), image_(image) {}

std::uint8_t MemoryMapModel::ByteAt(const QModelIndex& index) const {
    return image_.At(index.row(), index.column());
}

int MemoryMapModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the table flat.
    return parent.isValid() ? 0 : kRecordCount;
}

int MemoryMapModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kRecordSize;
}

QVariant MemoryMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Display and edit text are the same, so the editor opens on the current value.
            return QString::fromStdString(ByteCellText(ByteAt(index)));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        default:
            return {};
    }
}

QVariant MemoryMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Alignment is answered for both headers before the role check below.
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    return QString::fromStdString(orientation == Qt::Horizontal ? ByteHeaderText(section)
                                                                : RecordHeaderText(section));
}

Qt::ItemFlags MemoryMapModel::flags(const QModelIndex& index) const {
    // Every cell is editable.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool MemoryMapModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    // Text that does not parse leaves the byte unchanged, emits nothing and returns false.
    const auto byte = CellTextToByte(value.toString().toStdString());
    if (!byte) {
        return false;
    }
    image_.Set(index.row(), index.column(), *byte);
    emit dataChanged(index, index);
    return true;
}

}  // namespace rqm47::ui
