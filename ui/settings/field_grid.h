#pragma once

#include <QTableView>

#include "model/key_rules.h"

namespace rqm47::ui {

class CellEditDelegate;
class FieldGridModel;

// The grid of a settings dialog's numbered fields (DTMF code memories, FM presets), edited in
// place through the shared cell editor: a click on a value cell opens its editor; a key that
// `startRule` takes opens it holding that one character; typed keys pass `editRule`; Enter,
// in the editor or on the grid, moves to the next field's cell, and after the last field the
// focus moves on as with Tab.
class FieldGrid : public QTableView {
    Q_OBJECT

public:
    struct Keys {
        KeyRule editRule = nullptr;
        KeyRule startRule = nullptr;
        bool escapeRestoresText = false;  // Esc puts the cell's text back and keeps editing
    };

    FieldGrid(FieldGridModel* model, Keys keys, QWidget* parent);

    FieldGridModel* Fields() const { return model_; }
    CellEditDelegate* Editor() const { return editor_; }
    // Value columns wide enough for `widest` (and their header).
    void SetValueWidth(const QString& widest);
    // Opens the editor on the current cell when it is a field's value cell.
    bool BeginCellEdit(std::optional<QString> typed = std::nullopt);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The grid's least size shows every cell.
    void FitToCells();
    void MoveAfter(const QModelIndex& index);

    FieldGridModel* model_;
    Keys keys_;
    CellEditDelegate* editor_;
};

}  // namespace rqm47::ui
