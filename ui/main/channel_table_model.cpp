#include "ui/main/channel_table_model.h"

#include <QBrush>
#include <QPalette>

#include "ui/main/ui_text.h"

namespace rqm47::ui {

ChannelTableModel::ChannelTableModel(const ChannelRows* rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGridColumnCount;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_->size())) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return ToQString((*rows_)[static_cast<std::size_t>(index.row())]
                                 .cells[static_cast<std::size_t>(index.column())]);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::BackgroundRole:
            if (index.column() == static_cast<int>(GridColumn::kChannel)) {
                return QPalette().brush(QPalette::Button);
            }
            return {};
        default:
            return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) {
        return headers_.at(section);
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        return section + 1;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ChannelTableModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumnCount - 1);
}

void ChannelTableModel::Reset() {
    beginResetModel();
    endResetModel();
}

void ChannelTableModel::ChannelChanged(int channel) {
    emit dataChanged(index(channel - 1, 0), index(channel - 1, kGridColumnCount - 1));
}

}  // namespace rqm47::ui
