/*
 * Hosts the memory map: MemoryMapGrid shows a MemoryMapModel built from the given image, and two
 * labels read out the address and value of the current cell. Edits happen only through the
 * CellEditDelegate, which accepts hexadecimal digit keys. The delegate is opened by Enter, a typed
 * digit, or a click on the current cell, and a scroll cancels it. After Enter commits, the grid
 * moves to the cell NextCellAfterEnter picks. OK commits any open editor before accepting, and
 * Cancel discards it; the caller then reads Image().
 */
#include "ui/mapview/frm_memory_map.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "model/catalogue.h"
#include "model/key_rules.h"
#include "model/memory_map.h"
#include "ui/mapview/memory_map_model.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// Number of records FitGrid sizes the grid to show at once.
constexpr int kVisibleRecords = 16;

// The catalogue text is copied into a std::string before it is converted.
QString Text(TextId id, int languageIndex) {
    return QString::fromStdString(std::string(CatalogueText(id, languageIndex)));
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

MemoryMapGrid::MemoryMapGrid(MemoryMapModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setModel(model);
    setObjectName(QStringLiteral("msgMemory"));
    // With no edit triggers, Qt never opens an editor by itself; every edit goes through
    // BeginCellEdit.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    editor_ = new CellEditDelegate(
        this,
        [](const QModelIndex&) {
            CellEditorSpec cellEditor;
            cellEditor.kind = CellEditor::kText;
            cellEditor.keyRule = HexByteKey;
            cellEditor.caretKeys = false;  // digits, Backspace, Enter and Esc only
            return cellEditor;
        },
        CellEditDelegate::OnScroll::kCancel);
    connect(editor_, &CellEditDelegate::editorOpened, this,
            [](QWidget* editor, const QModelIndex&) {
                editor->setObjectName(QStringLiteral("txtMemory"));
                if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                    line->setAlignment(Qt::AlignCenter);
                }
            });
    // Moves to the cell NextCellAfterEnter picks and gives focus back to the grid, so typing can
    // go on.
    connect(editor_, &CellEditDelegate::enterPressed, this, [this](const QModelIndex& index) {
        const MemoryCell next = NextCellAfterEnter({index.row(), index.column()});
        setCurrentIndex(model_->index(next.record, next.byte));
        setFocus();
    });
    // Starts on record 0, byte 0, so the read-out has a valid cell from the start.
    setCurrentIndex(model_->index(0, 0));
}

bool MemoryMapGrid::BeginCellEdit(std::optional<QString> typed) {
    return editor_->BeginEdit(currentIndex(), std::move(typed));
}

void MemoryMapGrid::keyPressEvent(QKeyEvent* event) {
    // Enter opens the editor and never reaches QTableView.
    if (IsEnter(event)) {
        BeginCellEdit();
        return;
    }
    const QString text = event->text();
    // Keys held with Ctrl or Alt fall through to the view as shortcuts.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && text.size() == 1) {
        // HexByteKey, given an empty edit, decides whether the key is accepted and which character
        // the edit starts with.
        if (const auto digit = HexByteKey(EditorText{}, text.at(0).unicode())) {
            BeginCellEdit(QString(QChar(static_cast<char16_t>(*digit))));
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void MemoryMapGrid::mouseReleaseEvent(QMouseEvent* event) {
    // The base class runs first, so the view's selection handling for the click has already
    // happened before the cell under the mouse is compared with the current one.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton &&
        indexAt(event->position().toPoint()) == currentIndex()) {
        BeginCellEdit();
    }
}

FrmMemoryMap::FrmMemoryMap(const RadioImage& image, int languageIndex, QWidget* parent)
    : QDialog(parent), model_(new MemoryMapModel(image, this)) {
    setObjectName(QStringLiteral("frmMemoryMap"));
    setWindowTitle(Text(TextId::kMemoryMap, languageIndex));
    setModal(true);

    grid_ = new MemoryMapGrid(model_, this);
    lblAddr_ = new QLabel(this);
    lblAddr_->setObjectName(QStringLiteral("lblAddr"));
    lblValue_ = new QLabel(this);
    lblValue_->setObjectName(QStringLiteral("LblValue"));
    auto* ok = new QPushButton(Text(TextId::kOk, languageIndex), this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    auto* cancel = new QPushButton(Text(TextId::kCancel, languageIndex), this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    // Enter belongs to the grid and its editor, never to a default button.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* readOut = new QHBoxLayout;
    readOut->addWidget(lblAddr_);
    readOut->addWidget(new QLabel(QStringLiteral("="), this));
    readOut->addWidget(lblValue_);
    readOut->addStretch();
    readOut->addWidget(ok);
    readOut->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(readOut);

    connect(ok, &QPushButton::clicked, this, &FrmMemoryMap::accept);
    connect(cancel, &QPushButton::clicked, this, &FrmMemoryMap::reject);
    // The read-out follows both a move to another cell and a change of a byte's value.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShowReadOut(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { ShowReadOut(); });
    FitGrid();
    ShowReadOut();
    grid_->setFocus();
}

const RadioImage& FrmMemoryMap::Image() const {
    return model_->Image();
}

void FrmMemoryMap::accept() {
    // A byte that has been typed but not confirmed with Enter still goes into the image.
    grid_->Editor()->CommitOpenEditor();
    QDialog::accept();
}

void FrmMemoryMap::reject() {
    // The open edit is dropped before the dialog closes.
    grid_->Editor()->CancelOpenEditor();
    QDialog::reject();
}

void FrmMemoryMap::ShowReadOut() {
    const QModelIndex index = grid_->currentIndex();
    // Without a current cell the labels keep their last text.
    if (!index.isValid()) {
        return;
    }
    lblAddr_->setText(QString::fromStdString(MemoryAddressText({index.row(), index.column()})));
    lblValue_->setText(QString::fromStdString(MemoryValueText(model_->ByteAt(index))));
}

// A byte column fits two digits; the record headers take two byte columns; the header row and
// 16 records show at a time.
void FrmMemoryMap::FitGrid() {
    const QFontMetrics metrics = grid_->fontMetrics();
    // Two 'W' advances plus two average characters of padding, enough for a two-digit cell.
    const int byteWidth =
        metrics.horizontalAdvance(QStringLiteral("WW")) + 2 * metrics.averageCharWidth();
    QHeaderView* top = grid_->horizontalHeader();
    QHeaderView* side = grid_->verticalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setMinimumSectionSize(1);
    top->setDefaultSectionSize(byteWidth);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setDefaultAlignment(Qt::AlignCenter);
    // The record header column is as wide as two byte columns.
    side->setFixedWidth(2 * byteWidth);
    const int rowHeight = side->defaultSectionSize();
    const int frame = 2 * grid_->frameWidth();
    const int scrollBar = grid_->verticalScrollBar()->sizeHint().width();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Width: the frame, then 2 + kRecordSize byte widths (the side header plus the byte columns),
    // then the scroll bar. Height: the frame, the header row, 16 rows and a quarter row to spare;
    // with 24-pixel rows that is 384 + 6 pixels below the header.
    grid_->setFixedSize(
        frame + (2 + kRecordSize) * byteWidth + scrollBar,
        frame + top->sizeHint().height() + kVisibleRecords * rowHeight + rowHeight / 4);
}

}  // namespace rqm47::ui
