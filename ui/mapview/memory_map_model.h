#pragma once

#include <QAbstractTableModel>

#include "model/radio_image.h"

namespace rqm47::ui {

// The memory map's cells over a copy of the image: a row per record (0-511, headed by its
// number in hexadecimal), a column per byte (headed "0"-"F"), each cell two hexadecimal digits.
// An edited cell is padded as the editor's rules say ("5" is 05, empty is FF) and stored in the
// copy; the image itself changes only when the caller takes the copy.
class MemoryMapModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit MemoryMapModel(const RadioImage& image, QObject* parent = nullptr);

    const RadioImage& Image() const { return image_; }
    std::uint8_t ByteAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // False (nothing stored) for a text that is not one or two hexadecimal digits or empty.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    RadioImage image_;
};

}  // namespace rqm47::ui
