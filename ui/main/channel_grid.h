#pragma once

#include <QTableView>
#include <array>
#include <functional>
#include <optional>

#include "model/channel_columns.h"
#include "model/channel_edit.h"
#include "model/radio_model.h"

class QComboBox;
class QLineEdit;

namespace rqm47::ui {

class ChannelTableModel;

inline constexpr int kChannelRowHeight = 300;  // twips

// The channel grid: one row per channel, edited in place by three editors that are laid over
// the current cell. Every committed edit goes into the image at once.
class ChannelGrid : public QTableView {
    Q_OBJECT

public:
    ChannelGrid(RadioModel& model, QWidget* parent = nullptr);
    ~ChannelGrid() override;

    // Shows freshly decoded rows: the current cell becomes channel 1, column 1, and the rows
    // beyond the radio's channel count are hidden.
    void ShowRows(ChannelRows rows);
    ChannelRows& Rows() { return rows_; }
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

    // The current cell as last recorded: channel 1-128 (0 for none) and column.
    int CurrentRow() const { return currentRow_; }
    int CurrentCol() const { return currentCol_; }
    void SetCurrentCell(int channel, int column);
    // The current channel highlighted across the row and brought into view.
    void SelectChannelRow(int channel);

    bool SingleClickEdit() const { return singleClickEdit_; }
    void SetSingleClickEdit(bool on) { singleClickEdit_ = on; }

    // Column widths in twips (0 hides the column).
    void SetColumnWidthTwips(int column, int twips);
    int ColumnWidthTwips(int column) const { return widthsTwips_[static_cast<std::size_t>(column)]; }

    // Scrolls sideways only for columns right of the fixed channel-number column.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    QLineEdit* TextEditor() const { return txtMemChannel_; }
    QComboBox* ToneEditor() const { return cboQtDqt_; }
    QComboBox* ListEditor() const { return cboPowerScan_; }

signals:
    void copyRequested();
    void pasteRequested();
    void clearRequested();
    void moreRequested(int channel);
    void editMenuRequested(const QPoint& globalPos);
    // A typed frequency lay outside the bands; the clamped value is stored.
    void frequencyClamped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Editor { kNone, kText, kTone, kList };

    // The channel-number column stays in place while the others scroll sideways: a second
    // view showing only that column lies over the grid's left edge.
    void CreateFixedColumn();
    void PlaceFixedColumn();

    const ChannelRow& Row(int channel) const;
    const std::string& Cell(int channel, GridColumn column) const;
    bool CellEmpty(int channel, GridColumn column) const;
    bool ColumnHasWidth(int column) const { return ColumnWidthTwips(column) > 0; }
    QRect CellRect(int channel, int column) const;

    void OnClick(const QModelIndex& index, bool doubleClick);
    void StartFromClick();
    void MoveCurrentColumn(int column);

    bool FilterTextEditorKey(QKeyEvent* event);
    bool FilterToneEditorKey(QKeyEvent* event);
    bool FilterListEditorKey(QKeyEvent* event);
    // Ctrl+C, Ctrl+V, Ctrl+D: true when handled.
    bool HandleChannelShortcut(QKeyEvent* event);

    // Hides an open editor and stores what it holds through `store`.
    void CommitEditor(Editor editor, QWidget* widget, const std::function<void()>& store);
    void CommitTextEditor();
    void CommitToneEditor();
    void CommitListEditor();
    // After a text or list edit: the next column of the row that has a width, or back to the
    // edited column when there is none.
    void MoveRightWithinRow();
    // After a tone edit: on to the next cell with a width, wrapping to the next row.
    void MoveAfterToneEdit();

    RadioModel& model_;
    ChannelRows rows_;
    ChannelTableModel* tableModel_;
    QLineEdit* txtMemChannel_;
    QComboBox* cboQtDqt_;
    QComboBox* cboPowerScan_;
    QTableView* fixedColumn_ = nullptr;
    std::array<int, kGridColumnCount> widthsTwips_{};

    int currentRow_ = 0;
    int currentCol_ = 0;
    int editRow_ = 0;
    int editCol_ = 0;
    Editor openEditor_ = Editor::kNone;
    QString editOriginal_;
    bool singleClickEdit_ = true;
    bool committing_ = false;
};

}  // namespace rqm47::ui
