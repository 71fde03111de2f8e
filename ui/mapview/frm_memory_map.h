#pragma once

#include <QDialog>
#include <QTableView>
#include <optional>

#include "model/radio_image.h"

class QLabel;
class QPushButton;

namespace rqm47::ui {

class CellEditDelegate;
class MemoryMapModel;

// The memory map's hex grid: Enter, a left click on the current cell or a typed hexadecimal
// digit (which the edit then holds) opens the shared cell editor; a scroll cancels an open edit.
class MemoryMapGrid : public QTableView {
    Q_OBJECT

public:
    MemoryMapGrid(MemoryMapModel* model, QWidget* parent);

    CellEditDelegate* Editor() const { return editor_; }
    // Opens the editor on the current cell; `typed` replaces its text.
    bool BeginCellEdit(std::optional<QString> typed = std::nullopt);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MemoryMapModel* model_;
    CellEditDelegate* editor_;
};

// The memory map editor, a service tool: every byte of the image (records 0-511) as two
// hexadecimal digits, edited on a copy. OK keeps the copy (the caller stores Image() in one
// assignment); Cancel drops it.
class FrmMemoryMap : public QDialog {
    Q_OBJECT

public:
    FrmMemoryMap(const RadioImage& image, int languageIndex, QWidget* parent = nullptr);

    const RadioImage& Image() const;
    MemoryMapGrid* Grid() const { return grid_; }
    QLabel* Address() const { return lblAddr_; }
    QLabel* Value() const { return lblValue_; }

    void accept() override;
    void reject() override;

private:
    // The read-out of the current cell: its address and its value in decimal.
    void ShowReadOut();
    void FitGrid();

    MemoryMapModel* model_;
    MemoryMapGrid* grid_;
    QLabel* lblAddr_;
    QLabel* lblValue_;
};

}  // namespace rqm47::ui
