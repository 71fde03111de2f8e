#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>

namespace rqm47::ui {

class CellEditDelegate;

// What the service window's grids show in a cell: a value edited in place, a value shown but
// not edited (greyed), or nothing (a place that holds no value, greyed).
struct ServiceCell {
    enum class Kind { kEdited, kShown, kEmpty };
    Kind kind = Kind::kEmpty;
    int value = 0;
};

// A grid of whole numbers for the service window (the band limits, the power and sensitivity
// table, the deviation table). The window supplies the cells and takes the typed numbers; a
// cell holding 0 is painted red when `zeroIsRed`.
class ServiceGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using CellAt = std::function<ServiceCell(int row, int column)>;
    // Stores a typed number (digits only; already cut to what the cell holds is the window's
    // business); false keeps the cell as it was.
    using Store = std::function<bool(int row, int column, long long typed)>;

    ServiceGridModel(int rows, int columns, CellAt cellAt, Store store, bool zeroIsRed,
                     QObject* parent);

    void SetHeaders(const QStringList& rowHeaders, const QStringList& columnHeaders);
    // The cells changed outside the grid.
    void Reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A typed number changed a cell.
    void edited();

private:
    int rows_;
    int columns_;
    CellAt cellAt_;
    Store store_;
    bool zeroIsRed_;
    QStringList rowHeaders_;
    QStringList columnHeaders_;
};

// The view of a ServiceGridModel, edited through the shared in-place editor: a click on an
// edited cell or a typed digit opens it; only digits are taken; Enter writes and moves to the
// next edited cell; Esc abandons; clicking elsewhere writes.
class ServiceGrid : public QTableView {
    Q_OBJECT

public:
    ServiceGrid(ServiceGridModel* model, QWidget* parent);

    ServiceGridModel* Cells() const { return model_; }
    CellEditDelegate* Editor() const { return editor_; }
    bool BeginCellEdit(std::optional<QString> typed = std::nullopt);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool IsEdited(const QModelIndex& index) const;
    void MoveAfter(const QModelIndex& index);

    ServiceGridModel* model_;
    CellEditDelegate* editor_;
};

}  // namespace rqm47::ui
