#pragma once

#include <QStringList>
#include <QTableView>
#include <array>
#include <optional>
#include <vector>

#include "model/channel_columns.h"
#include "model/channel_edit.h"
#include "model/radio_model.h"

class QComboBox;
class QLineEdit;

namespace rqm47::ui {

class CellEditDelegate;
class ChannelTableModel;
struct CellEditorSpec;

inline constexpr int kChannelRowHeight = 300;  // twips

// The channel grid: one row per channel, edited in place (the shared cell editor, with the
// column table saying which editor and key rule each column takes). Every committed edit goes
// into the image at once. The grid's current cell is the view's current index.
class ChannelGrid : public QTableView {
    Q_OBJECT

public:
    ChannelGrid(RadioModel& model, QWidget* parent = nullptr);
    ~ChannelGrid() override;

    // Shows freshly decoded rows: the current cell becomes channel 1, column 1, and the rows
    // beyond the radio's channel count are hidden.
    void ShowRows(ChannelRows rows);
    ChannelRows& Rows();
    // The rows as a table model: an edit stored through it follows the grid's own rules.
    ChannelTableModel* Channels() const { return tableModel_; }
    // Repaints after the rows were changed in place.
    void RowsChanged();

    void SetHeaders(const QStringList& headers);
    void SetToneList(const QStringList& tones);
    // Replaces the off entry of the tone editor's list.
    void SetToneOffText(const QString& text);

    // Shows exactly the rows of the radio's channel count (CHT + 1).
    void SetVisibleCHRows();

    // Opens the editor that suits the current cell; `typed` replaces its text when given.
    void BeginCellEdit(std::optional<QString> typed = std::nullopt);
    // Commits whichever editor is open and gives the focus back to the grid.
    void CommitOpenEditor();
    bool IsEditorOpen() const;

    // The current cell: channel 1-128 (0 for none) and column.
    int CurrentRow() const;
    int CurrentCol() const;
    void SetCurrentCell(int channel, int column);
    // The channels of the selected cells (the current one when none is selected), in order.
    std::vector<int> SelectedChannels() const;
    // The entries a list or tone cell of `column` offers.
    QStringList ChoicesFor(GridColumn column) const;
    // The current channel highlighted across the row and brought into view.
    void SelectChannelRow(int channel);

    bool SingleClickEdit() const { return singleClickEdit_; }
    void SetSingleClickEdit(bool on) { singleClickEdit_ = on; }

    // Column widths in twips (0 hides the column).
    void SetColumnWidthTwips(int column, int twips);
    int ColumnWidthTwips(int column) const { return widthsTwips_[static_cast<std::size_t>(column)]; }

    // Scrolls sideways only for columns right of the fixed channel-number column.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The open editor of each kind (nullptr when none of that kind is open).
    QLineEdit* TextEditor() const;
    QComboBox* ToneEditor() const;
    QComboBox* ListEditor() const;

signals:
    void copyRequested();
    void pasteRequested();
    void clearRequested();
    void moreRequested(int channel);
    void editMenuRequested(const QPoint& globalPos);
    // A typed frequency lay outside the bands; the clamped value is stored.
    void frequencyClamped();
    // An edit of the channel's cell went into the image.
    void cellCommitted(int channel);
    // Storing an edit failed unexpectedly.
    void editFailed(const QString& what);
    // A name editor refused a typed character.
    void nameKeyRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    // The grid's own keys and menu on a freshly opened editor.
    void adoptEditor(QWidget* editor, const QModelIndex& index);
    // After Enter in an editor: where the current cell goes.
    void moveAfterEnter(const QModelIndex& edited);
    // Tab and Shift+Tab: the next or previous visible column of the row.
    void moveAfterTab(const QModelIndex& edited, bool forward);

private:
    // The channel-number column stays in place while the others scroll sideways: a second
    // view showing only that column lies over the grid's left edge.
    void CreateFixedColumn();
    void PlaceFixedColumn();

    const ChannelRow& Row(int channel) const;
    bool CellEmpty(int channel, GridColumn column) const;
    bool ColumnHasWidth(int column) const { return ColumnWidthTwips(column) > 0; }

    void OnClick(const QModelIndex& index, bool doubleClick);
    void StartFromClick();
    void MoveCurrentColumn(int column);

    // The editor for a cell, from the column table.
    CellEditorSpec SpecFor(const QModelIndex& index) const;
    // Ctrl+C, Ctrl+V, Ctrl+D: true when handled.
    bool HandleChannelShortcut(QKeyEvent* event);
    // Tells (nameKeyRefused) when the name editor `line` will refuse `key`.
    void NoteRefusedNameKey(const QLineEdit* line, const QKeyEvent* key);
    // After a text or list edit: the next column of the row that has a width, or back to the
    // edited column when there is none.
    void MoveRightWithinRow(int channel, int column);
    // After a tone edit: on to the next cell with a width, wrapping to the next row.
    void MoveAfterToneEdit(int channel, int column);

    RadioModel& model_;
    ChannelTableModel* tableModel_;
    CellEditDelegate* editor_;
    QTableView* fixedColumn_ = nullptr;
    QStringList toneList_;
    std::array<int, kGridColumnCount> widthsTwips_{};
    bool singleClickEdit_ = true;
};

}  // namespace rqm47::ui
