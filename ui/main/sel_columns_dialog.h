#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "model/channel_columns.h"

class QCheckBox;

namespace rqm47::ui {

using ColumnVisibility = std::array<bool, kGridColumnCount>;

// "Visible Columns": one box per grid column, of which those the column table offers (TX Freq
// to PTT ID) are shown.
// OK takes boxes 1-13 into the visibility; Select All ticks boxes 1-13 and Inverse flips
// boxes 2-13, so the RX Freq column never disappears.
class SelColumnsDialog : public QDialog {
    Q_OBJECT

public:
    SelColumnsDialog(const ColumnVisibility& visible, std::uint8_t languageIndex,
                     QWidget* parent = nullptr);

    // The visibility after the dialog closed with OK (unchanged otherwise).
    ColumnVisibility Result() const { return result_; }
    QCheckBox* Box(int column) const { return boxes_[static_cast<std::size_t>(column)]; }

    void SelectAll();
    void Inverse();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeBoxes();

    ColumnVisibility result_;
    std::array<QCheckBox*, kGridColumnCount> boxes_{};
};

}  // namespace rqm47::ui
