/*
 * Shows the grid's rows as a flat Qt table model of kGridColumnCount columns, reading the text
 * cached in each row. Writes come in through setData, which checks the column can be edited,
 * cleans frequencies, and hands the text to the matching commit function together with the radio
 * model and the rows; it then repaints the channel's row and emits cellCommitted, plus
 * frequencyClamped when the commit reports clamping. SetRows replaces all rows with a model reset,
 * while RowsChanged and ChannelChanged only repaint.
 */
#include "ui/main/channel_table_model.h"

#include <QBrush>
#include <QPalette>

#include "model/channel_columns.h"
#include "model/frequency.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {

ChannelTableModel::ChannelTableModel(RadioModel& model, QObject* parent)
    : QAbstractTableModel(parent), model_(model), rows_(kChannelCount) {}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent has no children, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGridColumnCount;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Display and edit share the cached text, so an editor opens with exactly what the
            // cell shows.
            return ToQString(rows_[static_cast<std::size_t>(index.row())]
                                 .cells[static_cast<std::size_t>(index.column())]);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // The channel column takes the palette's button brush so it looks like a header.
            if (index.column() == static_cast<int>(GridColumn::kChannel)) {
                return QPalette().brush(QPalette::Button);
            }
            return {};
        default:
            return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Horizontal titles come from SetHeaders; sections past its list fall back to the base
    // default.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) {
        return headers_.at(section);
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // Vertical headers count 1-based, as the channels do.
        return section + 1;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const auto column = static_cast<GridColumn>(index.column());
    // Columns whose editor kind is kNone stay selectable but are not editable, and setData refuses
    // them.
    return ColumnOf(column).editor == CellEditor::kNone ? flags : flags | Qt::ItemIsEditable;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const int channel = index.row() + 1;
    const auto column = static_cast<GridColumn>(index.column());
    std::string text = value.toString().toStdString();
    bool clamped = false;
    if (column == GridColumn::kRxFrequency || column == GridColumn::kTxFrequency) {
        // A text that is no number keeps the cell as it was, as Esc would.
        std::optional<std::string> typed = TypedFrequency(text);
        if (!typed) {
            return false;
        }
        text = std::move(*typed);
    }
    switch (column) {
        case GridColumn::kRxFrequency:
            // The frequency commits report whether the value was clamped; frequencyClamped follows
            // cellCommitted.
            clamped = CommitReceiveFrequency(model_, rows_, channel, text);
            break;
        case GridColumn::kTxFrequency:
            clamped = CommitTransmitFrequency(model_, rows_, channel, text);
            break;
        case GridColumn::kName:
            // A name the commit refuses returns false, so no repaint or signal follows.
            if (!CommitName(model_, rows_, channel, text)) {
                return false;
            }
            break;
        case GridColumn::kDecode:
        case GridColumn::kEncode: {
            // The tone commit also gets the cell's text from before the edit.
            const std::string original = RowOf(rows_, channel)[column];
            CommitTone(model_, rows_, channel, column, text, original);
            break;
        }
        default:
            CommitListChoice(model_, rows_, channel, column, text);
            break;
    }
    ChannelChanged(channel);
    emit cellCommitted(channel);
    if (clamped) {
        emit frequencyClamped();
    }
    return true;
}

void ChannelTableModel::SetRows(ChannelRows rows) {
    // The reset makes every view drop its indexes; the grid's overlay re-hides its columns on
    // modelReset.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void ChannelTableModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, kGridColumnCount - 1);
}

void ChannelTableModel::RowsChanged() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, kGridColumnCount - 1));
}

void ChannelTableModel::ChannelChanged(int channel) {
    emit dataChanged(index(channel - 1, 0), index(channel - 1, kGridColumnCount - 1));
}

}  // namespace rqm47::ui
