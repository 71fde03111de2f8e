/*
 * Turns the table view into the channel editor: clicks and key presses are sorted here by column
 * and by whether the channel has an RX frequency, then handed to the shared cell-edit delegate,
 * whose Enter and Tab signals move the current cell once an edit ends. A second view over the left
 * edge shares the table model and the selection model and shows only the channel-number column;
 * scroll-bar links, resize hooks and model-reset hooks keep it lined up with the main grid.
 * Commits travel through the table model's setData, and the grid passes that model's signals on.
 * Ctrl+C, Ctrl+V and Ctrl+D are caught both on the grid and, through the event filter installed in
 * adoptEditor, on any open editor.
 */
#include "ui/main/channel_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <set>

#include "model/key_rules.h"
#include "ui/main/channel_table_model.h"
#include "ui/main/twips.h"
#include "ui/main/ui_text.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// The rightmost column index; the Tab and Enter movers never step beyond it.
constexpr int kLastColumn = kGridColumnCount - 1;

constexpr int Col(GridColumn c) { return static_cast<int>(c); }

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Ctrl with C, V or D, whatever other modifiers are also held: the whole-channel copy, paste and
// clear commands.
bool IsChannelShortcut(const QKeyEvent* event) {
    return (event->modifiers() & Qt::ControlModifier) &&
           (event->key() == Qt::Key_C || event->key() == Qt::Key_V || event->key() == Qt::Key_D);
}

// The character a key pressed on the grid stands for in a frequency: main or keypad digits, and
// "." for both decimal keys (the keypad's gives "." whatever the layout).
std::optional<QChar> FrequencyCharacter(const QKeyEvent* event) {
    // With Ctrl or Alt held a digit is a command, not frequency input.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return std::nullopt;
    }
    const int key = event->key();
    // Default-constructed; a key that is neither a digit nor a decimal key leaves it so and it
    // goes to StartsFrequencyEdit unchanged.
    QChar c;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        c = QChar(u'0' + (key - Qt::Key_0));
    } else if (key == Qt::Key_Period ||
               (key == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier))) {
        c = QChar(u'.');
    }
    // StartsFrequencyEdit from the key rules has the last word on which of these characters may
    // open a frequency edit.
    return StartsFrequencyEdit(c.unicode()) ? std::optional(c) : std::nullopt;
}

}  // namespace

ChannelGrid::ChannelGrid(RadioModel& model, QWidget* parent)
    : QTableView(parent),
      model_(model),
      tableModel_(new ChannelTableModel(model, this)),
      editor_(nullptr) {
    setObjectName(QStringLiteral("ChannelGrid"));
    // The row headers are set up before the model arrives, so that its 128 rows are laid out
    // once, at their fixed height.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(TwipsY(this, kChannelRowHeight));
    setModel(tableModel_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The view never opens an editor by itself; every edit starts in BeginCellEdit, so the column
    // rules in StartFromClick and keyPressEvent always apply.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab does not move between the view's cells; column moves by Tab come only from the editor's
    // tabPressed signal through moveAfterTab.
    setTabKeyNavigation(false);
    // A minimum of 1 pixel keeps narrow twips widths from being raised to the header's default
    // minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    // Start widths come from the column table; a width of 0 or less hides the column.
    for (const ChannelColumn& column : kChannelColumns) {
        SetColumnWidthTwips(Col(column.column), column.startWidth);
    }

    // The delegate asks SpecFor for a cell's editor through this callback, so the column table and
    // the current tone list are read when an edit opens, not when the grid is built.
    editor_ = new CellEditDelegate(this, [this](const QModelIndex& index) { return SpecFor(index); });
    connect(editor_, &CellEditDelegate::editorOpened, this, &ChannelGrid::adoptEditor);
    connect(editor_, &CellEditDelegate::enterPressed, this, &ChannelGrid::moveAfterEnter);
    connect(editor_, &CellEditDelegate::tabPressed, this, &ChannelGrid::moveAfterTab);
    connect(editor_, &CellEditDelegate::editFailed, this, &ChannelGrid::editFailed);
    connect(tableModel_, &ChannelTableModel::frequencyClamped, this, &ChannelGrid::frequencyClamped);
    connect(tableModel_, &ChannelTableModel::cellCommitted, this, &ChannelGrid::cellCommitted);

    // The overlay needs the table model and this view's selection model, so it is created only
    // after setModel.
    CreateFixedColumn();

    // Both clicks go to OnClick, which lets only the kind chosen by singleClickEdit_ start an
    // edit.
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnClick(index, false); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnClick(index, true); });
}

ChannelGrid::~ChannelGrid() = default;

CellEditorSpec ChannelGrid::SpecFor(const QModelIndex& index) const {
    // The spec depends only on the column; the row of the index is never read.
    const ChannelColumn& column = ColumnOf(static_cast<GridColumn>(index.column()));
    CellEditorSpec cellEditor;
    cellEditor.kind = column.editor;
    cellEditor.keyRule = column.keyRule;
    if (column.editor == CellEditor::kEditableList) {
        // A tone is chosen from the list or typed; the caret keys do not act on it, and Esc
        // puts back the text it began with.
        cellEditor.choices = toneList_;
        cellEditor.caretKeys = false;
        cellEditor.escapeRestoresText = true;
    } else if (column.editor == CellEditor::kList) {
        // List entries come in the model's language and are converted from std::string one by one.
        for (const std::string& choice : ListChoices(column.column, model_.languageIndex)) {
            cellEditor.choices << ToQString(choice);
        }
    }
    return cellEditor;
}

QStringList ChannelGrid::ChoicesFor(GridColumn column) const {
    // Row 0 stands for any row, since SpecFor reads only the column.
    return SpecFor(tableModel_->index(0, static_cast<int>(column))).choices;
}

std::vector<int> ChannelGrid::SelectedChannels() const {
    // The set drops duplicates from several selected cells of one row and sorts; rows are 0-based,
    // hence the +1. Example: cells in rows 4, 4 and 9 give channels 5 and 10.
    std::set<int> channels;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        channels.insert(index.row() + 1);
    }
    // With nothing selected the current channel alone is used; with no current cell the result is
    // empty.
    if (channels.empty() && CurrentRow() >= 1) {
        channels.insert(CurrentRow());
    }
    return {channels.begin(), channels.end()};
}

void ChannelGrid::adoptEditor(QWidget* editor, const QModelIndex& index) {
    const CellEditor kind = ColumnOf(static_cast<GridColumn>(index.column())).editor;
    // The name follows the editor kind: txtMemChannel for text, cboQtDqt for the editable tone
    // list, cboPowerScan for every other kind.
    editor->setObjectName(kind == CellEditor::kText           ? QStringLiteral("txtMemChannel")
                          : kind == CellEditor::kEditableList ? QStringLiteral("cboQtDqt")
                                                              : QStringLiteral("cboPowerScan"));
    // The filter lets eventFilter catch channel shortcuts and refused name keys; an editable
    // combo's line edit receives the key presses itself, so it is filtered as well.
    editor->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo != nullptr && combo->isEditable()) {
        combo->lineEdit()->installEventFilter(this);
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The window's Edit menu in place of the text box's own.
        line->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(line, &QWidget::customContextMenuRequested, this, [this, line](const QPoint& pos) {
            emit editMenuRequested(line->mapToGlobal(pos));
        });
    }
}

void ChannelGrid::CreateFixedColumn() {
    fixedColumn_ = new QTableView(this);
    fixedColumn_->setObjectName(QStringLiteral("ChannelNumbers"));
    fixedColumn_->verticalHeader()->hide();
    fixedColumn_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedColumn_->verticalHeader()->setMinimumSectionSize(1);
    // The same fixed row height as the main grid, so the overlay's rows line up with it.
    fixedColumn_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixedColumn_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedColumn_->setModel(tableModel_);
    // Sharing the selection model makes a click on a channel number select the same cells in the
    // main grid.
    fixedColumn_->setSelectionModel(selectionModel());
    // The overlay never takes the keyboard; keys always reach the main grid or its editor.
    fixedColumn_->setFocusPolicy(Qt::NoFocus);
    fixedColumn_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedColumn_->horizontalHeader()->setHighlightSections(false);
    fixedColumn_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both views scroll per pixel so the linked scroll bars carry the same pixel offsets.
    fixedColumn_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The main viewport goes under the overlay, so the overlay paints over the main grid's channel
    // column.
    viewport()->stackUnder(fixedColumn_);
    // A two-way link; setValue with an unchanged value emits nothing, so the pair does not loop.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedColumn_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fixedColumn_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // When the main channel column is resized, the overlay takes the same width and is placed
    // again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == Col(GridColumn::kChannel)) {
            fixedColumn_->setColumnWidth(column, size);
            PlaceFixedColumn();
        }
    });
    // The overlay shows column 0 only; this is rerun on every model reset (SetRows causes one).
    const auto hideOthers = [this] {
        for (int c = 1; c < kGridColumnCount; ++c) {
            fixedColumn_->setColumnHidden(c, true);
        }
    };
    connect(tableModel_, &QAbstractItemModel::modelReset, this, hideOthers);
    hideOthers();
    fixedColumn_->show();
}

void ChannelGrid::PlaceFixedColumn() {
    // updateGeometries and resizeEvent can run before CreateFixedColumn has made the overlay, for
    // example during setModel in the constructor.
    if (fixedColumn_ == nullptr) {
        return;
    }
    fixedColumn_->setColumnWidth(0, columnWidth(0));
    // Inset by the frame and tall enough for the header plus the viewport, so the overlay's header
    // covers the main header's first section.
    fixedColumn_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                              viewport()->height() + horizontalHeader()->height());
}

void ChannelGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFixedColumn();
}

void ChannelGrid::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFixedColumn();
}

QModelIndex ChannelGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // Moving left, a cell hidden under the fixed column is scrolled into view.
    if (action == MoveLeft && next.column() > 0 &&
        visualRect(next).topLeft().x() < fixedColumn_->columnWidth(0)) {
        // Negative by the hidden part. Example: a cell starting at x 40 under a 60-pixel overlay
        // gives -20, so the grid scrolls 20 pixels left.
        const int offset = visualRect(next).topLeft().x() - fixedColumn_->columnWidth(0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + offset);
    }
    return next;
}

void ChannelGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0) {
        // Columns right of the channel column scroll as usual.
        QTableView::scrollTo(index, hint);
    } else if (index.isValid()) {
        // Only vertically: the channel-number column is always in view.
        QTableView::scrollTo(tableModel_->index(index.row(), currentIndex().column() > 0
                                                                 ? currentIndex().column()
                                                                 : 1),
                             hint);
    }
}

ChannelRows& ChannelGrid::Rows() { return tableModel_->Rows(); }

const ChannelRow& ChannelGrid::Row(int channel) const {
    // The channel is 1-based; at() throws std::out_of_range for a channel outside the rows.
    return tableModel_->Rows().at(static_cast<std::size_t>(channel - 1));
}

bool ChannelGrid::CellEmpty(int channel, GridColumn column) const {
    // A channel below 1 (no current cell) reads as empty in every column.
    return channel < 1 || Row(channel)[column].empty();
}

void ChannelGrid::ShowRows(ChannelRows rows) {
    // An open editor is committed while its own rows are still shown, before they are replaced.
    CommitOpenEditor();
    tableModel_->SetRows(std::move(rows));
    SetCurrentCell(1, Col(GridColumn::kRxFrequency));
    SetVisibleCHRows();
}

void ChannelGrid::RowsChanged() { tableModel_->RowsChanged(); }

void ChannelGrid::SetHeaders(const QStringList& headers) { tableModel_->SetHeaders(headers); }

void ChannelGrid::SetToneList(const QStringList& tones) { toneList_ = tones; }

void ChannelGrid::SetToneOffText(const QString& text) {
    // Entry 0 of the tone list is its off entry; nothing happens before a tone list has been set.
    if (!toneList_.isEmpty()) {
        toneList_[0] = text;
    }
}

void ChannelGrid::SetVisibleCHRows() {
    // Rows up to the stored count + 1 stay shown. Example: a byte of 15 shows channels 1-16 and
    // hides 17-128; both views hide the same rows so the overlay stays aligned.
    const int cht = model_.radioImage.At(kOptionsRecord, kChannelCountByte);
    // Updates are held while up to 128 rows change, so the grid repaints once.
    setUpdatesEnabled(false);
    for (int n = 1; n <= kChannelCount; ++n) {
        setRowHidden(n - 1, n > cht + 1);
        fixedColumn_->setRowHidden(n - 1, n > cht + 1);
    }
    setUpdatesEnabled(true);
}

void ChannelGrid::SetColumnWidthTwips(int column, int twips) {
    // The twips value is stored even when hiding, so ColumnHasWidth reads the column as hidden.
    widthsTwips_[static_cast<std::size_t>(column)] = twips;
    if (twips <= 0) {
        setColumnHidden(column, true);
    } else {
        setColumnHidden(column, false);
        setColumnWidth(column, TwipsX(this, twips));
    }
}

int ChannelGrid::CurrentRow() const {
    // 1-based channel, 0 when there is no current cell; CurrentCol gives 0 in that case too.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int ChannelGrid::CurrentCol() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void ChannelGrid::SetCurrentCell(int channel, int column) {
    // Only the channel is checked; the column is passed on as it is.
    if (channel < 1 || channel > kChannelCount) {
        return;
    }
    setCurrentIndex(tableModel_->index(channel - 1, column));
}

void ChannelGrid::SelectChannelRow(int channel) {
    if (channel < 1 || channel > kChannelCount) {
        return;
    }
    SetCurrentCell(channel, Col(GridColumn::kChannel));
    // The whole row, from column 0 to the last, replaces any earlier selection.
    selectionModel()->select(QItemSelection(tableModel_->index(channel - 1, 0),
                                            tableModel_->index(channel - 1, kLastColumn)),
                             QItemSelectionModel::ClearAndSelect);
    // Column 0 makes scrollTo move only vertically.
    scrollTo(tableModel_->index(channel - 1, 0));
    setFocus();
}

void ChannelGrid::MoveCurrentColumn(int column) { SetCurrentCell(CurrentRow(), column); }

void ChannelGrid::OnClick(const QModelIndex& index, bool doubleClick) {
    // In single-click mode only a click (doubleClick false) acts; otherwise only a double click
    // does.
    if (!index.isValid() || doubleClick == singleClickEdit_) {
        return;
    }
    StartFromClick();
}

void ChannelGrid::StartFromClick() {
    const int row = CurrentRow();
    if (row < 1) {
        return;
    }
    if (!CellEmpty(row, GridColumn::kRxFrequency)) {
        // The encode check comes first so that the More check below sees the column it may have
        // moved to.
        if (CurrentCol() == Col(GridColumn::kEncode) && CellEmpty(row, GridColumn::kTxFrequency)) {
            MoveCurrentColumn(Col(GridColumn::kTxFrequency));  // an encode tone needs a TX frequency
        }
        if (CurrentCol() == Col(GridColumn::kMore)) {
            // The More column opens no cell editor: any open edit is committed and the window is
            // asked for the channel's further settings.
            CommitOpenEditor();
            emit moreRequested(row);
            return;
        }
    } else if (CurrentCol() != Col(GridColumn::kRxFrequency)) {
        MoveCurrentColumn(Col(GridColumn::kRxFrequency));  // a channel starts with its RX frequency
    }
    BeginCellEdit();
}

bool ChannelGrid::IsEditorOpen() const { return editor_->OpenEditor() != nullptr; }

QLineEdit* ChannelGrid::TextEditor() const { return qobject_cast<QLineEdit*>(editor_->OpenEditor()); }

QComboBox* ChannelGrid::ToneEditor() const {
    // The editable combo is the tone editor, the non-editable one the list editor, matching the
    // names adoptEditor gives them.
    auto* combo = qobject_cast<QComboBox*>(editor_->OpenEditor());
    return combo != nullptr && combo->isEditable() ? combo : nullptr;
}

QComboBox* ChannelGrid::ListEditor() const {
    auto* combo = qobject_cast<QComboBox*>(editor_->OpenEditor());
    return combo != nullptr && !combo->isEditable() ? combo : nullptr;
}

void ChannelGrid::BeginCellEdit(std::optional<QString> typed) {
    // A hidden column is never edited blind.
    if (CurrentRow() >= 1 && ColumnHasWidth(CurrentCol())) {
        editor_->BeginEdit(currentIndex(), std::move(typed));
    }
}

void ChannelGrid::CommitOpenEditor() {
    if (IsEditorOpen()) {
        editor_->CommitOpenEditor();
        // The keyboard goes back to the grid, so the next keys reach keyPressEvent.
        setFocus();
    }
}

bool ChannelGrid::HandleChannelShortcut(QKeyEvent* event) {
    if (!IsChannelShortcut(event)) {
        return false;
    }
    // Called only for Ctrl with C, V or D, so the default case is D, clear.
    switch (event->key()) {
        case Qt::Key_C:
            emit copyRequested();
            break;
        case Qt::Key_V:
            emit pasteRequested();
            break;
        default:
            emit clearRequested();
            break;
    }
    return true;
}

bool ChannelGrid::event(QEvent* event) {
    // The channel shortcuts belong to the grid, not to the window's menu items.
    if (event->type() == QEvent::ShortcutOverride && IsChannelShortcut(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as a key press to keyPressEvent instead
        // of firing a matching window shortcut.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ChannelGrid::keyPressEvent(QKeyEvent* event) {
    const int row = CurrentRow();
    // Shortcuts work even with no current cell.
    if (HandleChannelShortcut(event)) {
        return;
    }
    if (row < 1) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool rxEmpty = CellEmpty(row, GridColumn::kRxFrequency);
    const int column = CurrentCol();
    // Enter on a filled channel acts like a click on the current cell; on an empty one it opens
    // the RX cell.
    if (IsEnter(event)) {
        if (!rxEmpty) {
            StartFromClick();
        } else {
            MoveCurrentColumn(Col(GridColumn::kRxFrequency));
            BeginCellEdit();
        }
        return;
    }
    // A frequency key opens the RX cell with that character as its text; on the TX and name
    // columns it opens that cell instead, after moving to RX when the channel has no RX frequency;
    // on any other column it is swallowed.
    if (const auto digit = FrequencyCharacter(event)) {
        if (column == Col(GridColumn::kRxFrequency)) {
            BeginCellEdit(QString(*digit));
        } else if (column == Col(GridColumn::kTxFrequency) || column == Col(GridColumn::kName)) {
            if (rxEmpty) {
                MoveCurrentColumn(Col(GridColumn::kRxFrequency));
            }
            BeginCellEdit(QString(*digit));
        }
        return;
    }
    const int key = event->key();
    if ((key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_D || key == Qt::Key_I) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        return;  // reserved for the channel commands
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    // Typing on the name column opens the name editor with the typed text, again via RX on an
    // empty channel.
    if (printable && column == Col(GridColumn::kName)) {
        if (rxEmpty) {
            MoveCurrentColumn(Col(GridColumn::kRxFrequency));
        }
        BeginCellEdit(text);
        return;
    }
    if (printable) {
        return;  // other columns take no typing
    }
    // Navigation and every other non-printing key go to the view.
    QTableView::keyPressEvent(event);
}

bool ChannelGrid::eventFilter(QObject* watched, QEvent* event) {
    QWidget* editor = editor_->OpenEditor();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only events for the open editor or its children are handled here; every other event goes to
    // the base class.
    if (editor == nullptr || widget == nullptr || (widget != editor && !editor->isAncestorOf(widget))) {
        return QTableView::eventFilter(watched, event);
    }
    // Ctrl+C, Ctrl+V and Ctrl+D act on the whole channel in the editors too.
    if (event->type() == QEvent::ShortcutOverride && IsChannelShortcut(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (HandleChannelShortcut(key)) {
            return true;
        }
        // The key still reaches the name editor; the grid only signals beforehand that the editor
        // will refuse it.
        if (editor_->EditedIndex().column() == Col(GridColumn::kName)) {
            NoteRefusedNameKey(qobject_cast<QLineEdit*>(editor), key);
        }
    }
    // False lets the editor process the event as usual.
    return false;
}

void ChannelGrid::NoteRefusedNameKey(const QLineEdit* line, const QKeyEvent* key) {
    const QString text = key->text();
    if (line == nullptr || text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & Qt::ControlModifier)) {
        return;
    }
    const std::string current = line->text().toStdString();
    // The rule gets the current text, whether some of it is selected, and the key's first code
    // point.
    if (!ChannelNameKey({current, line->hasSelectedText()}, text.toUcs4().value(0))) {
        emit nameKeyRefused();
    }
}

void ChannelGrid::moveAfterTab(const QModelIndex& edited, bool forward) {
    setFocus();
    int next = edited.column();
    do {
        next += forward ? 1 : -1;
    } while (next >= Col(GridColumn::kRxFrequency) && next <= kLastColumn && !ColumnHasWidth(next));
    const bool inRow = next >= Col(GridColumn::kRxFrequency) && next <= kLastColumn;
    // Past either end the cell stays put. Example: Shift+Tab in the RX column steps to column 0,
    // out of range, so the RX cell stays current.
    SetCurrentCell(edited.row() + 1, inRow ? next : edited.column());
}

void ChannelGrid::moveAfterEnter(const QModelIndex& edited) {
    setFocus();
    // Tone columns go on through MoveAfterToneEdit; every other editor kind stays within the row.
    if (ColumnOf(static_cast<GridColumn>(edited.column())).editor == CellEditor::kEditableList) {
        MoveAfterToneEdit(edited.row() + 1, edited.column());
    } else {
        MoveRightWithinRow(edited.row() + 1, edited.column());
    }
}

void ChannelGrid::MoveRightWithinRow(int channel, int column) {
    int next = column + 1;
    while (next <= kLastColumn && !ColumnHasWidth(next)) {
        ++next;
    }
    // Example: an edit in the last column, or with only hidden columns to its right, leaves that
    // cell current.
    SetCurrentCell(channel, next > kLastColumn ? column : next);
}

void ChannelGrid::MoveAfterToneEdit(int channel, int column) {
    do {
        // After a decode tone on a channel with no encode tone, the cell jumps straight to the TX
        // power column.
        if (column == Col(GridColumn::kDecode) && CellEmpty(channel, GridColumn::kEncode)) {
            column = Col(GridColumn::kTxPower);
        } else if (column == kLastColumn) {
            column = Col(GridColumn::kRxFrequency);
            // The last column wraps to the RX column of the next channel, and channel 128 to
            // channel 1.
            channel = channel == kChannelCount ? 1 : channel + 1;
        } else {
            ++column;
        }
    } while (!ColumnHasWidth(column));
    SetCurrentCell(channel, column);
}

}  // namespace rqm47::ui
