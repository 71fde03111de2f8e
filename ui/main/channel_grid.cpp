#include "ui/main/channel_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "model/catalogue.h"
#include "ui/main/channel_table_model.h"
#include "ui/main/twips.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

constexpr int kFrequencyMaxLength = 9;
constexpr int kNameMaxLength = 7;
constexpr int kLastColumn = kGridColumnCount - 1;

constexpr int Col(GridColumn c) { return static_cast<int>(c); }

bool IsTextColumn(int column) {
    return column == Col(GridColumn::kRxFrequency) || column == Col(GridColumn::kTxFrequency) ||
           column == Col(GridColumn::kName);
}

bool IsToneColumn(int column) {
    return column == Col(GridColumn::kDecode) || column == Col(GridColumn::kEncode);
}

bool IsListColumn(int column) {
    return column >= Col(GridColumn::kTxPower) && column <= Col(GridColumn::kScrambler) &&
           column != Col(GridColumn::kName);
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The one character a key stands for in a frequency: main or keypad digits and both decimal
// keys ("." on the keypad gives "." whatever the layout).
std::optional<QChar> FrequencyKey(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return std::nullopt;
    }
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return QChar(u'0' + (key - Qt::Key_0));
    }
    if (key == Qt::Key_Period || (key == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier))) {
        return QChar(u'.');
    }
    return std::nullopt;
}

}  // namespace

ChannelGrid::ChannelGrid(RadioModel& model, QWidget* parent)
    : QTableView(parent),
      model_(model),
      rows_(kChannelCount),
      tableModel_(new ChannelTableModel(&rows_, this)),
      txtMemChannel_(new QLineEdit(viewport())),
      cboQtDqt_(new QComboBox(viewport())),
      cboPowerScan_(new QComboBox(viewport())) {
    setObjectName(QStringLiteral("ChannelGrid"));
    setModel(tableModel_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(TwipsY(this, kChannelRowHeight));
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < kGridColumnCount; ++c) {
        SetColumnWidthTwips(c, kChannelColumns[static_cast<std::size_t>(c)].startWidth);
    }

    txtMemChannel_->setObjectName(QStringLiteral("txtMemChannel"));
    cboQtDqt_->setObjectName(QStringLiteral("cboQtDqt"));
    cboPowerScan_->setObjectName(QStringLiteral("cboPowerScan"));
    cboQtDqt_->setEditable(true);
    cboQtDqt_->setInsertPolicy(QComboBox::NoInsert);
    txtMemChannel_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtMemChannel_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        emit editMenuRequested(txtMemChannel_->mapToGlobal(pos));
    });
    for (QWidget* editor : {static_cast<QWidget*>(txtMemChannel_), static_cast<QWidget*>(cboQtDqt_),
                            static_cast<QWidget*>(cboQtDqt_->lineEdit()),
                            static_cast<QWidget*>(cboPowerScan_)}) {
        editor->installEventFilter(this);
        editor->hide();
    }
    cboQtDqt_->lineEdit()->show();

    CreateFixedColumn();

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnClick(index, false); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnClick(index, true); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CommitOpenEditor(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { CommitOpenEditor(); });
}

ChannelGrid::~ChannelGrid() = default;

void ChannelGrid::CreateFixedColumn() {
    fixedColumn_ = new QTableView(this);
    fixedColumn_->setObjectName(QStringLiteral("ChannelNumbers"));
    fixedColumn_->setModel(tableModel_);
    fixedColumn_->setSelectionModel(selectionModel());
    fixedColumn_->setFocusPolicy(Qt::NoFocus);
    fixedColumn_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixedColumn_->verticalHeader()->hide();
    fixedColumn_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedColumn_->verticalHeader()->setMinimumSectionSize(1);
    fixedColumn_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fixedColumn_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixedColumn_->horizontalHeader()->setHighlightSections(false);
    fixedColumn_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedColumn_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->stackUnder(fixedColumn_);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixedColumn_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(fixedColumn_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column == Col(GridColumn::kChannel)) {
            fixedColumn_->setColumnWidth(column, size);
            PlaceFixedColumn();
        }
    });
    connect(tableModel_, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 1; c < kGridColumnCount; ++c) {
            fixedColumn_->setColumnHidden(c, true);
        }
    });
    for (int c = 1; c < kGridColumnCount; ++c) {
        fixedColumn_->setColumnHidden(c, true);
    }
    fixedColumn_->show();
}

void ChannelGrid::PlaceFixedColumn() {
    if (fixedColumn_ == nullptr) {
        return;
    }
    fixedColumn_->setColumnWidth(0, columnWidth(0));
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
        const int offset = visualRect(next).topLeft().x() - fixedColumn_->columnWidth(0);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + offset);
    }
    return next;
}

void ChannelGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() > 0) {
        QTableView::scrollTo(index, hint);
    } else if (index.isValid()) {
        // Only vertically: the channel-number column is always in view.
        QTableView::scrollTo(tableModel_->index(index.row(), currentIndex().column() > 0
                                                                 ? currentIndex().column()
                                                                 : 1),
                             hint);
    }
}

const ChannelRow& ChannelGrid::Row(int channel) const {
    return rows_.at(static_cast<std::size_t>(channel - 1));
}

const std::string& ChannelGrid::Cell(int channel, GridColumn column) const {
    return Row(channel)[column];
}

bool ChannelGrid::CellEmpty(int channel, GridColumn column) const {
    return channel < 1 || Cell(channel, column).empty();
}

void ChannelGrid::ShowRows(ChannelRows rows) {
    CommitOpenEditor();
    rows_ = std::move(rows);
    tableModel_->Reset();
    SetCurrentCell(1, Col(GridColumn::kRxFrequency));
    SetVisibleCHRows();
}

void ChannelGrid::RowsChanged() { viewport()->update(); }

void ChannelGrid::SetHeaders(const QStringList& headers) { tableModel_->SetHeaders(headers); }

void ChannelGrid::SetToneList(const QStringList& tones) {
    cboQtDqt_->clear();
    cboQtDqt_->addItems(tones);
}

void ChannelGrid::SetToneOffText(const QString& text) {
    if (cboQtDqt_->count() > 0) {
        cboQtDqt_->setItemText(0, text);
    }
}

void ChannelGrid::SetVisibleCHRows() {
    const int cht = model_.radioImage.At(kOptionsRecord, kChannelCountByte);
    setUpdatesEnabled(false);
    for (int n = 1; n <= kChannelCount; ++n) {
        setRowHidden(n - 1, n > cht + 1);
        fixedColumn_->setRowHidden(n - 1, n > cht + 1);
    }
    setUpdatesEnabled(true);
}

void ChannelGrid::SetColumnWidthTwips(int column, int twips) {
    widthsTwips_[static_cast<std::size_t>(column)] = twips;
    if (twips <= 0) {
        setColumnHidden(column, true);
    } else {
        setColumnHidden(column, false);
        setColumnWidth(column, TwipsX(this, twips));
    }
}

void ChannelGrid::SetCurrentCell(int channel, int column) {
    if (channel < 1 || channel > kChannelCount) {
        return;
    }
    setCurrentIndex(tableModel_->index(channel - 1, column));
    currentRow_ = channel;
    currentCol_ = column;
}

void ChannelGrid::SelectChannelRow(int channel) {
    if (channel < 1 || channel > kChannelCount) {
        return;
    }
    SetCurrentCell(channel, Col(GridColumn::kChannel));
    selectionModel()->select(QItemSelection(tableModel_->index(channel - 1, 0),
                                            tableModel_->index(channel - 1, kLastColumn)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(tableModel_->index(channel - 1, 0));
    setFocus();
}

void ChannelGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        currentRow_ = current.row() + 1;
        currentCol_ = current.column();
    }
}

QRect ChannelGrid::CellRect(int channel, int column) const {
    return visualRect(tableModel_->index(channel - 1, column));
}

void ChannelGrid::MoveCurrentColumn(int column) { SetCurrentCell(currentRow_, column); }

void ChannelGrid::OnClick(const QModelIndex& index, bool doubleClick) {
    if (!index.isValid() || doubleClick == singleClickEdit_) {
        return;
    }
    currentRow_ = index.row() + 1;
    currentCol_ = index.column();
    StartFromClick();
}

void ChannelGrid::StartFromClick() {
    const int row = currentRow_;
    if (row < 1) {
        return;
    }
    if (!CellEmpty(row, GridColumn::kRxFrequency)) {
        if (currentCol_ == Col(GridColumn::kEncode) && CellEmpty(row, GridColumn::kTxFrequency)) {
            MoveCurrentColumn(Col(GridColumn::kTxFrequency));
        }
        if (currentCol_ == Col(GridColumn::kMore)) {
            CommitOpenEditor();
            emit moreRequested(row);
            return;
        }
    } else if (currentCol_ != Col(GridColumn::kRxFrequency)) {
        MoveCurrentColumn(Col(GridColumn::kRxFrequency));
    }
    SetCurrentCell(row, currentCol_);
    BeginCellEdit();
}

bool ChannelGrid::IsEditorOpen() const { return openEditor_ != Editor::kNone; }

void ChannelGrid::BeginCellEdit(std::optional<QString> typed) {
    const int row = currentRow_;
    const int column = currentCol_;
    if (row < 1 || row > kChannelCount) {
        return;
    }
    CommitOpenEditor();
    const QString text = ToQString(Row(row).cells[static_cast<std::size_t>(column)]);
    const QRect rect = CellRect(row, column);
    editRow_ = row;
    editCol_ = column;
    editOriginal_ = text;
    if (IsTextColumn(column)) {
        txtMemChannel_->setGeometry(rect);
        txtMemChannel_->setText(typed.value_or(text));
        openEditor_ = Editor::kText;
        txtMemChannel_->show();
        if (typed) {
            txtMemChannel_->setCursorPosition(static_cast<int>(typed->size()));
        } else {
            txtMemChannel_->selectAll();
        }
        txtMemChannel_->setFocus();
    } else if (IsToneColumn(column)) {
        cboQtDqt_->setGeometry(rect);
        cboQtDqt_->setCurrentIndex(-1);
        cboQtDqt_->setEditText(text);
        openEditor_ = Editor::kTone;
        cboQtDqt_->show();
        cboQtDqt_->setFocus();
        cboQtDqt_->lineEdit()->selectAll();
    } else if (IsListColumn(column)) {
        cboPowerScan_->clear();
        for (const std::string& choice : ListChoices(static_cast<GridColumn>(column), model_.languageIndex)) {
            cboPowerScan_->addItem(ToQString(choice));
        }
        cboPowerScan_->setGeometry(rect);
        cboPowerScan_->setCurrentIndex(cboPowerScan_->findText(text, Qt::MatchExactly));
        openEditor_ = Editor::kList;
        cboPowerScan_->show();
        cboPowerScan_->setFocus();
    }
}

void ChannelGrid::CommitOpenEditor() {
    if (openEditor_ == Editor::kNone || committing_) {
        return;
    }
    switch (openEditor_) {
        case Editor::kText:
            CommitTextEditor();
            break;
        case Editor::kTone:
            CommitToneEditor();
            break;
        case Editor::kList:
            CommitListEditor();
            break;
        case Editor::kNone:
            break;
    }
    setFocus();
}

void ChannelGrid::CommitEditor(Editor editor, QWidget* widget, const std::function<void()>& store) {
    if (openEditor_ != editor) {
        return;
    }
    // Hiding the editor moves the focus, which would commit again; the flag prevents that.
    committing_ = true;
    openEditor_ = Editor::kNone;
    widget->hide();
    store();
    tableModel_->ChannelChanged(editRow_);
    committing_ = false;
}

void ChannelGrid::CommitTextEditor() {
    const QString text = txtMemChannel_->text();
    CommitEditor(Editor::kText, txtMemChannel_, [this, &text] {
        if (text == editOriginal_) {
            return;
        }
        const std::string utf8 = text.toStdString();
        bool clamped = false;
        if (editCol_ == Col(GridColumn::kRxFrequency)) {
            clamped = CommitReceiveFrequency(model_, rows_, editRow_, utf8);
        } else if (editCol_ == Col(GridColumn::kTxFrequency)) {
            clamped = CommitTransmitFrequency(model_, rows_, editRow_, utf8);
        } else if (editCol_ == Col(GridColumn::kName)) {
            CommitName(model_, rows_, editRow_, utf8);
        }
        if (clamped) {
            emit frequencyClamped();
        }
    });
}

void ChannelGrid::CommitToneEditor() {
    const QString text = cboQtDqt_->currentText();
    CommitEditor(Editor::kTone, cboQtDqt_, [this, &text] {
        CommitTone(model_, rows_, editRow_, static_cast<GridColumn>(editCol_), text.toStdString(),
                   editOriginal_.toStdString());
    });
}

void ChannelGrid::CommitListEditor() {
    const QString text = cboPowerScan_->currentText();
    CommitEditor(Editor::kList, cboPowerScan_, [this, &text] {
        CommitListChoice(model_, rows_, editRow_, static_cast<GridColumn>(editCol_),
                         text.toStdString());
    });
}

bool ChannelGrid::HandleChannelShortcut(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    switch (event->key()) {
        case Qt::Key_C:
            emit copyRequested();
            return true;
        case Qt::Key_V:
            emit pasteRequested();
            return true;
        case Qt::Key_D:
            emit clearRequested();
            return true;
        default:
            return false;
    }
}

bool ChannelGrid::event(QEvent* event) {
    // The channel shortcuts belong to the grid, not to the window's menu items.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_D)) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void ChannelGrid::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow_;
    if (HandleChannelShortcut(event)) {
        return;
    }
    if (row < 1) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool rxEmpty = CellEmpty(row, GridColumn::kRxFrequency);
    if (IsEnter(event)) {
        if (!rxEmpty) {
            StartFromClick();
        } else {
            if (currentCol_ != Col(GridColumn::kRxFrequency)) {
                MoveCurrentColumn(Col(GridColumn::kRxFrequency));
            }
            BeginCellEdit();
        }
        return;
    }
    if (const auto digit = FrequencyKey(event)) {
        if (currentCol_ == Col(GridColumn::kRxFrequency)) {
            BeginCellEdit(QString(*digit));
        } else if (currentCol_ == Col(GridColumn::kTxFrequency) ||
                   currentCol_ == Col(GridColumn::kName)) {
            if (rxEmpty) {
                MoveCurrentColumn(Col(GridColumn::kRxFrequency));
            }
            BeginCellEdit(QString(*digit));
        }
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_D || key == Qt::Key_I) {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            return;  // reserved for the channel commands
        }
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && currentCol_ == Col(GridColumn::kName)) {
        if (rxEmpty) {
            MoveCurrentColumn(Col(GridColumn::kRxFrequency));
        }
        BeginCellEdit(text);
        return;
    }
    if (printable) {
        return;  // other columns take no typing
    }
    QTableView::keyPressEvent(event);
}

bool ChannelGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool isText = watched == txtMemChannel_;
    const bool isTone = watched == cboQtDqt_ || watched == cboQtDqt_->lineEdit();
    const bool isList = watched == cboPowerScan_;
    if (!isText && !isTone && !isList) {
        return QTableView::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::ControlModifier) &&
                (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_D)) {
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isText) {
                return FilterTextEditorKey(key);
            }
            if (isTone) {
                return FilterToneEditorKey(key);
            }
            return FilterListEditorKey(key);
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || committing_) {
                return false;
            }
            // Leaving the editor commits it, as long as the focus left the editor as a whole.
            QWidget* next = QApplication::focusWidget();
            if (isTone && next != nullptr && (next == cboQtDqt_ || cboQtDqt_->isAncestorOf(next))) {
                return false;
            }
            if ((isText && openEditor_ == Editor::kText) || (isTone && openEditor_ == Editor::kTone) ||
                (isList && openEditor_ == Editor::kList)) {
                CommitOpenEditor();
            }
            return false;
        }
        default:
            return false;
    }
}

bool ChannelGrid::FilterTextEditorKey(QKeyEvent* event) {
    if (HandleChannelShortcut(event)) {
        return true;
    }
    if (IsEnter(event)) {
        CommitOpenEditor();
        MoveRightWithinRow();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        openEditor_ = Editor::kNone;
        txtMemChannel_->hide();
        setFocus();
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        return false;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;  // caret movement and deletion act as usual
    }
    const QChar c = text.at(0);
    const int length = static_cast<int>(txtMemChannel_->text().size());
    if (editCol_ == Col(GridColumn::kName)) {
        const bool allowed = c.unicode() >= 32 && c.unicode() <= 122;
        return !(allowed && length < kNameMaxLength);
    }
    const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
    return !(allowed && (length < kFrequencyMaxLength || txtMemChannel_->hasSelectedText()));
}

bool ChannelGrid::FilterToneEditorKey(QKeyEvent* event) {
    if (HandleChannelShortcut(event)) {
        return true;
    }
    if (IsEnter(event)) {
        CommitOpenEditor();
        MoveAfterToneEdit();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cboQtDqt_->setEditText(editOriginal_);
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        return false;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        return true;  // arrows, Home, End and Delete do not act on the tone editor
    }
    const QChar c = text.at(0);
    const QString current = cboQtDqt_->currentText();
    const bool code = current.startsWith(u'D');
    if (c.isDigit() && c.unicode() < 128) {
        return code && current.size() >= 4;
    }
    if (c == u'.') {
        return code;
    }
    if (c == u'I' || c == u'N' || c == u'i' || c == u'n') {
        if (!(code && current.size() == 4)) {
            return true;
        }
        // The polarity letter is stored by its capital; a small n would read as inverted.
        cboQtDqt_->lineEdit()->insert(c.toUpper());
        return true;
    }
    return true;
}

bool ChannelGrid::FilterListEditorKey(QKeyEvent* event) {
    if (HandleChannelShortcut(event)) {
        return true;
    }
    if (IsEnter(event)) {
        CommitOpenEditor();
        MoveRightWithinRow();
        return true;
    }
    return false;
}

void ChannelGrid::MoveRightWithinRow() {
    int column = editCol_ + 1;
    while (column <= kLastColumn && !ColumnHasWidth(column)) {
        ++column;
    }
    SetCurrentCell(editRow_, column > kLastColumn ? editCol_ : column);
}

void ChannelGrid::MoveAfterToneEdit() {
    int row = editRow_;
    int column = editCol_;
    do {
        if (column == Col(GridColumn::kDecode) && CellEmpty(row, GridColumn::kEncode)) {
            column = Col(GridColumn::kTxPower);
        } else if (column == kLastColumn) {
            column = Col(GridColumn::kRxFrequency);
            row = row == kChannelCount ? 1 : row + 1;
        } else {
            ++column;
        }
    } while (!ColumnHasWidth(column));
    SetCurrentCell(row, column);
}


}  // namespace rqm47::ui
