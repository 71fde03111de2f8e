#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "model/channel_edit.h"
#include "model/radio_model.h"

namespace rqm47::ui {

// The grid rows (one per channel) over the image: shows their texts and stores an edited cell
// through the channel edit rules, so the image and the rows change together.
class ChannelTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ChannelTableModel(RadioModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stores a typed frequency, name or tone, or a list choice, for the cell's channel. False
    // when the cell takes no edit or the text cannot be stored (a name that does not fit).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    ChannelRows& Rows() { return rows_; }
    // Replaces every row.
    void SetRows(ChannelRows rows);
    void SetHeaders(const QStringList& headers);
    // The rows changed in place, all of them / one channel's.
    void RowsChanged();
    void ChannelChanged(int channel);

signals:
    // A typed frequency lay outside the bands; the clamped value is stored.
    void frequencyClamped();
    // An edit of the channel went into the image.
    void cellCommitted(int channel);

private:
    RadioModel& model_;
    ChannelRows rows_;
    QStringList headers_;
};

}  // namespace rqm47::ui
