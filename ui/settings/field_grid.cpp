/*
 * Wires a FieldGridModel to in-place editing through a CellEditDelegate, with keyboard and mouse
 * paths into it. Editing begins only in BeginCellEdit, reached by a click on the current value
 * cell or by a key that startRule takes, and it always targets the value cell of the current pair.
 * Enter, whether in the editor or on the grid, goes through MoveAfter, which follows field order
 * and not grid position. The grid sizes itself to show every cell without scrolling.
 */
#include "ui/settings/field_grid.h"

#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>

#include "ui/settings/field_grid_model.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// The value cell of the pair a cell belongs to: a number cell stands for the value beside it.
QModelIndex ValueCell(const QModelIndex& index) {
    // In column 0 of row 3 the result is row 3, column 1; a value cell or an invalid index is
    // returned unchanged.
    return index.isValid() && index.column() % 2 == 0 ? index.sibling(index.row(), index.column() + 1)
                                                      : index;
}

}  // namespace

FieldGrid::FieldGrid(FieldGridModel* model, Keys keys, QWidget* parent)
    : QTableView(parent), model_(model), keys_(keys) {
    setModel(model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt's own triggers are off, so the editor opens only through BeginCellEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab leaves the grid
    verticalHeader()->hide();
    // The whole grid shows without scrolling: columns as wide as their texts, the view as
    // large as its cells.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_ = new CellEditDelegate(this, [this](const QModelIndex& index) {
        CellEditorSpec cellEditor;
        // Cells with no field keep a default-constructed spec.
        if (model_->FieldAt(index) >= 0) {
            cellEditor.kind = CellEditor::kText;
            cellEditor.keyRule = keys_.editRule;
            cellEditor.escapeRestoresText = keys_.escapeRestoresText;
        }
        return cellEditor;
    });
    connect(editor_, &CellEditDelegate::enterPressed, this, [this](const QModelIndex& index) {
        // The focus comes back from the closing editor to the grid before the move, so the next
        // Enter reaches keyPressEvent.
        setFocus();
        MoveAfter(index);
    });
    setCurrentIndex(model_->CellOf(0));
    FitToCells();
}

void FieldGrid::SetValueWidth(const QString& widest) {
    // Two average characters of room beyond the widest text.
    const int width = fontMetrics().horizontalAdvance(widest) + 2 * fontMetrics().averageCharWidth();
    for (int c = 1; c < model_->columnCount(); c += 2) {
        // Fixed mode stops ResizeToContents from narrowing value columns back to their texts.
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        setColumnWidth(c, std::max(width, horizontalHeader()->sectionSizeHint(c)));
    }
    FitToCells();
}

void FieldGrid::FitToCells() {
    int width = 2 * frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c) {
        width += std::max(columnWidth(c), horizontalHeader()->sectionSizeHint(c));
    }
    // Only the top header adds height because the row header is hidden.
    int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height();
    for (int r = 0; r < model_->rowCount(); ++r) {
        height += std::max(rowHeight(r), verticalHeader()->sectionSizeHint(r));
    }
    setMinimumSize(width, height);
}

bool FieldGrid::BeginCellEdit(std::optional<QString> typed) {
    const QModelIndex cell = ValueCell(currentIndex());
    if (model_->FieldAt(cell) < 0) {
        return false;
    }
    setCurrentIndex(cell);
    return editor_->BeginEdit(cell, std::move(typed));
}

void FieldGrid::MoveAfter(const QModelIndex& index) {
    const int field = model_->FieldAt(ValueCell(index));
    if (field < 0) {
        return;
    }
    // Moves by field number: field 4 goes to field 5's cell wherever that sits, and the last field
    // hands the focus on as Tab would.
    if (field + 1 < static_cast<int>(model_->Values().size())) {
        setCurrentIndex(model_->CellOf(field + 1));
    } else {
        focusNextChild();
    }
}

void FieldGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        MoveAfter(currentIndex());
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && keys_.startRule != nullptr && model_->FieldAt(ValueCell(currentIndex())) >= 0) {
        // The rule is given an empty editor text, so it judges the key as the first character;
        // what it returns, which may differ from the key, opens the editor.
        if (const auto c = keys_.startRule(EditorText{}, text.at(0).unicode())) {
            BeginCellEdit(QString(QChar(static_cast<char16_t>(*c))));
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void FieldGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Only a release over the cell already current opens it, so the first click just selects; odd
    // columns are value columns, and BeginCellEdit still checks that a field sits there.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()) == currentIndex() &&
        currentIndex().column() % 2 == 1) {
        BeginCellEdit();
    }
}

}  // namespace rqm47::ui
