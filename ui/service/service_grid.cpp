/*
 * ServiceGridModel holds no data of its own: a cellAt callback gives each cell's kind and value,
 * and a store callback takes a parsed number and says whether it was kept. The model maps cells to
 * Qt roles and makes only edited cells editable. ServiceGrid is a table view that never opens an
 * editor through Qt's triggers; typed digits, clicks on the current cell and Enter are handled
 * here, with CellEditDelegate supplying a digit-only text editor. After each accepted store the
 * whole grid reloads and edited() fires.
 */
#include "ui/service/service_grid.h"

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

#include "model/key_rules.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// The number of a typed text of digits; a text too long for any cell reads as a large number,
// so that the cell's own limit applies. Nothing for an empty text.
std::optional<long long> TypedNumber(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    long long number = 0;
    for (const QChar c : digits) {
        // Any other character, a sign included, rejects the whole text, so setData stores nothing.
        if (!c.isDigit()) {
            return std::nullopt;
        }
        // The cap keeps number * 10 within long long; e.g. "12345678901234" reads as 1000000000
        // and the store callback's own limit then applies.
        number = std::min(number * 10 + c.digitValue(), 1'000'000'000LL);
    }
    return number;
}

}  // namespace

ServiceGridModel::ServiceGridModel(int rows, int columns, CellAt cellAt, Store store,
                                   bool zeroIsRed, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      columns_(columns),
      cellAt_(std::move(cellAt)),
      store_(std::move(store)),
      zeroIsRed_(zeroIsRed) {}

void ServiceGridModel::SetHeaders(const QStringList& rowHeaders, const QStringList& columnHeaders) {
    rowHeaders_ = rowHeaders;
    columnHeaders_ = columnHeaders;
    emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

// Values change outside the model, so the whole range is marked changed and the views call cellAt_
// again for every cell.
void ServiceGridModel::Reload() {
    emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

int ServiceGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ServiceGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant ServiceGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const ServiceCell cell = cellAt_(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Empty cells show nothing; shown and edited cells show their value in decimal.
            return cell.kind == ServiceCell::Kind::kEmpty ? QVariant() : QVariant(QString::number(cell.value));
        case Qt::BackgroundRole:
            // Shown and empty cells get the disabled window colour; an edited cell holding zero is
            // painted red only when zeroIsRed_ is set.
            if (cell.kind != ServiceCell::Kind::kEdited) {
                return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Window));
            }
            if (zeroIsRed_ && cell.value == 0) {
                return QBrush(Qt::red);
            }
            return {};
        case Qt::ForegroundRole:
            if (cell.kind == ServiceCell::Kind::kShown) {
                return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant ServiceGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    const QStringList& headers = orientation == Qt::Vertical ? rowHeaders_ : columnHeaders_;
    return section < headers.size() ? QVariant(headers.at(section)) : QVariant();
}

Qt::ItemFlags ServiceGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only edited cells are editable; each call asks cellAt_ afresh.
    if (index.isValid() && cellAt_(index.row(), index.column()).kind == ServiceCell::Kind::kEdited) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool ServiceGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Going through flags stops a write to a shown or empty cell, even from outside the view.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const std::optional<long long> typed = TypedNumber(value.toString());
    if (!typed || !store_(index.row(), index.column(), *typed)) {
        return false;
    }
    Reload();  // a rule may have changed other cells too (the band limits)
    emit edited();
    return true;
}

ServiceGrid::ServiceGrid(ServiceGridModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setModel(model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editors open only through BeginCellEdit, on a typed digit or a click on the current cell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of stepping through its cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // No column is narrower than four zeros.
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // As large as its cells, and no taller.
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Edited cells get a text editor that accepts digit keys; other cells get the default spec
    // from the delegate.
    editor_ = new CellEditDelegate(this, [this](const QModelIndex& index) {
        CellEditorSpec cellEditor;
        if (IsEdited(index)) {
            cellEditor.kind = CellEditor::kText;
            cellEditor.keyRule = DigitKey;
        }
        return cellEditor;
    });
    // Enter in an open editor returns focus to the grid and moves on to the next edited cell.
    connect(editor_, &CellEditDelegate::enterPressed, this, [this](const QModelIndex& index) {
        setFocus();
        MoveAfter(index);
    });
}

bool ServiceGrid::IsEdited(const QModelIndex& index) const {
    return index.isValid() && (model_->flags(index) & Qt::ItemIsEditable);
}

bool ServiceGrid::BeginCellEdit(std::optional<QString> typed) {
    const QModelIndex cell = currentIndex();
    if (!IsEdited(cell)) {
        return false;
    }
    return editor_->BeginEdit(cell, std::move(typed));
}

void ServiceGrid::MoveAfter(const QModelIndex& index) {
    // The next edited cell to the right, then on the rows below.
    const int columns = model_->columnCount();
    // Cells are walked in row-major order from the one after index; e.g. with 3 columns, after
    // (1,2) comes i = 6, which is (2,0). After the last edited cell the current cell stays where
    // it is.
    for (int i = index.row() * columns + index.column() + 1; i < model_->rowCount() * columns; ++i) {
        const QModelIndex next = model_->index(i / columns, i % columns);
        if (IsEdited(next)) {
            setCurrentIndex(next);
            return;
        }
    }
}

void ServiceGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        MoveAfter(currentIndex());
        return;
    }
    const QString text = event->text();
    // A single typed digit on an edited cell opens the editor with that digit as its text; other
    // keys keep the table's normal handling.
    if (text.size() == 1 && text.at(0).isDigit() && IsEdited(currentIndex())) {
        BeginCellEdit(text);
        return;
    }
    QTableView::keyPressEvent(event);
}

void ServiceGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A left click opens the editor only when it is released on the current cell, so a press
    // dragged off it opens nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()) == currentIndex()) {
        BeginCellEdit();
    }
}

}  // namespace rqm47::ui
