#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "model/channel_edit.h"

namespace rqm47::ui {

// Shows the grid rows (one per channel) to the grid view. The rows are owned by the grid.
class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ChannelTableModel(const ChannelRows* rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetHeaders(const QStringList& headers);
    // The rows changed as a whole / one channel changed.
    void Reset();
    void ChannelChanged(int channel);

private:
    const ChannelRows* rows_;
    QStringList headers_;
};

}  // namespace rqm47::ui
