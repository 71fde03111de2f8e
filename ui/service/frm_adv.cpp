/*
 * Builds the service window once: a tree whose items carry a stack index under kPageRole, a stack
 * of pages (band limits, analogue controls, one per tuning page) and four buttons. The grids read
 * and write through callbacks into values_, bandLow_ and bandHigh_, and every edit calls
 * SetChanged; the image and band tables change only when StorePage writes the visible page. Page
 * switches, Write and closing all pass through Apply, which commits open editors and then asks
 * whether to store or discard. StartLink runs one LinkController at a time over a new serial port
 * and disables the window; endLink restores it.
 */
#include "ui/service/frm_adv.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "model/frequency.h"
#include "platform/link_controller.h"
#include "platform/qt_serial_port.h"
#include "settings/tuning.h"
#include "ui/main/prompt.h"
#include "ui/main/ui_text.h"
#include "ui/service/service_grid.h"
#include "ui/settings/dialog_keys.h"
#include "ui/widgets/cell_edit_delegate.h"

namespace rqm47::ui {
namespace {

// Item data role in the tree that holds the stack index of the page an item opens.
constexpr int kPageRole = Qt::UserRole;
// ShowPage rejects -1 as out of range, so TreeNodeChosen swaps this node for its first child
// before showing anything.
constexpr int kTuningNode = -1;  // the "Tuning" node shows its first page

// The buttons CmdAdv 0-3.
enum Button { kReadButton, kWriteButton, kCloseButton, kApplyButton };

// The tone ranges that head the deviation grids' first ten rows.
constexpr const char* kToneRanges[] = {"67.0-77.0",   "79.7-91.5",   "94.8-107.2",  "110.9-127.3",
                                       "131.8-151.4", "156.7-167.9", "171.3-183.5", "186.2-199.5",
                                       "203.5-225.7", "229.1-254.1"};
// RefreshBandTexts appends three more rows (QT tail code, DQT tail code, DQT deviation) after
// these ten, so the headings cover every grid row.
static_assert(std::size(kToneRanges) + 3 == tuning::kDeviationRows);

// The largest value a cell holds.
constexpr int kByteLimit = 255;

// Converts an int index to the size_t that std::array and std::vector subscripts take; it does no
// checking.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace

// values_ starts from the defaults so the grid callbacks find an entry at every index before
// Refresh decodes the image.
FrmAdv::FrmAdv(RadioModel& model, Prompt& prompt, std::function<QString()> device, QWidget* parent)
    : QDialog(parent),
      model_(model),
      prompt_(prompt),
      device_(std::move(device)),
      binder_(kTuning, this, model.languageIndex),
      values_(DefaultValues(kTuning)) {
    setObjectName(QStringLiteral("frmAdv"));
    setWindowTitle(Text(TextId::kAdvanded));

    treeAdv_ = new QTreeWidget(this);
    treeAdv_->setObjectName(QStringLiteral("TreeAdv"));
    treeAdv_->setHeaderHidden(true);

    pages_ = new QStackedWidget(this);
    // The stack order must match enum Page: the band page is index 0, the analogue page 1, and
    // tuning page p is index 2 + p.
    pages_->addWidget(BuildFreqSetPage());
    pages_->addWidget(BuildAnaloguePage());
    for (int p = 0; p < tuning::kPageCount; ++p) {
        pages_->addWidget(BuildTuningPage(p));
    }

    // Shows "now reading" or "now writing" while a link runs; hidden otherwise.
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label2_);
    buttons->addStretch();
    const TextId captions[] = {TextId::kRead, TextId::kWrite, TextId::kClose, TextId::kApply};
    // The captions follow enum Button, so cmdAdv_[kReadButton] is the Read button, and so on.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(Text(captions[i]), this);
        button->setObjectName(QStringLiteral("CmdAdv%1").arg(i));
        // No button becomes the dialog's default, so Enter is left to MoveOnWithEnter and the
        // grids instead of pressing a button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        cmdAdv_[At(i)] = button;
    }
    connect(cmdAdv_[kReadButton], &QPushButton::clicked, this, [this] { Read(); });
    connect(cmdAdv_[kWriteButton], &QPushButton::clicked, this, [this] { Write(); });
    // Close goes through closeEvent, which can refuse while a link runs or when the user cancels
    // the save question.
    connect(cmdAdv_[kCloseButton], &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAdv_[kApplyButton], &QPushButton::clicked, this, [this] { Apply(); });

    auto* right = new QVBoxLayout;
    right->addWidget(pages_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(treeAdv_);
    layout->addLayout(right, 1);

    MoveOnWithEnter(this);
    // Refresh fills every control and clears changed_, so the ShowPage below finds nothing changed
    // and does not ask.
    Refresh();
    // Runs after the pages exist; BuildTree connects currentItemChanged last, so selecting the
    // root during construction does not reach TreeNodeChosen.
    BuildTree();
    ShowPage(kFreqSetPage);
}

FrmAdv::~FrmAdv() = default;

QString FrmAdv::Text(TextId id) const { return Catalogue(id, model_.languageIndex); }

// A one-row, two-column grid whose cells are bandLow_ and bandHigh_; both are editable and only
// change the model when StorePage runs.
QWidget* FrmAdv::BuildFreqSetPage() {
    auto* page = new QWidget(this);
    auto* cells = new ServiceGridModel(
        1, 2,
        [this](int, int column) {
            return ServiceCell{ServiceCell::Kind::kEdited, column == 0 ? bandLow_ : bandHigh_};
        },
        [this](int, int column, long long typed) {
            // A typed value is capped before tuning::CommitBandRange, which then settles both
            // limits together; e.g. typed 99999 in MIN is passed as 10000 with the current MAX.
            // The store always succeeds, so setData reloads both cells.
            const int value = static_cast<int>(std::min<long long>(typed, 10'000));
            const tuning::BandRange range = column == 0 ? tuning::CommitBandRange(value, bandHigh_)
                                                        : tuning::CommitBandRange(bandLow_, value);
            bandLow_ = range.low;
            bandHigh_ = range.high;
            return true;
        },
        false, page);
    cells->SetHeaders({Text(TextId::kBand)}, {Text(TextId::kMin), Text(TextId::kMax)});
    gridFreqSet_ = new ServiceGrid(cells, page);
    gridFreqSet_->setObjectName(QStringLiteral("GridFreqSet"));
    connect(cells, &ServiceGridModel::edited, this, &FrmAdv::SetChanged);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gridFreqSet_);
    layout->addStretch();
    return page;
}

QWidget* FrmAdv::BuildAnaloguePage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    for (int kind = 0; kind < tuning::kGainKindCount; ++kind) {
        // Two gain groups per row: kind 0 at (0,0), kind 1 at (0,1), kind 3 at (1,1).
        layout->addWidget(binder_.BuildGroup(kind, page), kind / 2, kind % 2);
    }
    // Every combo box the binder placed on the page marks the window changed when its choice
    // moves.
    for (QComboBox* list : page->findChildren<QComboBox*>()) {
        connect(list, &QComboBox::currentIndexChanged, this, &FrmAdv::SetChanged);
    }
    auto* fine = new QGroupBox(binder_.Caption(kTuning.groups[tuning::kFineGroup]), page);
    auto* fineLayout = new QGridLayout(fine);
    for (int i = 0; i < tuning::kFineCount; ++i) {
        // Spin box i edits values_[kFirstFineIndex + i]; Refresh and CollectControls rely on
        // fineBoxes_ keeping this order.
        const ImageField& field = tuning::kFields[At(tuning::kFirstFineIndex + i)];
        auto* box = new QSpinBox(fine);
        box->setObjectName(KeyName(field.key));
        box->setRange(0, tuning::kFineValues[i].highest);
        connect(box, &QSpinBox::valueChanged, this, &FrmAdv::SetChanged);
        QLabel* label = binder_.BuildLabel(field, fine);
        label->setBuddy(box);
        fineLayout->addWidget(label, i, 0);
        fineLayout->addWidget(box, i, 1);
        fineBoxes_.push_back(box);
    }
    // The fine group sits in column 2 across rows 0-1; the stretch in row 2 keeps the groups at
    // the top.
    layout->addWidget(fine, 0, 2, 2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

// Tuning page p: a power and sensitivity grid in a frame whose title RefreshBandTexts sets, and
// for low page numbers a deviation grid below it.
QWidget* FrmAdv::BuildTuningPage(int p) {
    auto* page = new QWidget(this);
    auto* frame = new QGroupBox(page);
    tuningFrames_[At(p)] = frame;

    auto* powers = new ServiceGridModel(
        tuning::kGridRows, tuning::kGridColumns,
        [this, p](int row, int column) {
            // The grid's rows and columns count from 0; the tuning index functions take them from
            // 1.
            const int index = tuning::GridFieldIndex(p, row + 1, column + 1);
            return ServiceCell{tuning::IsEditedGridCell(p, row + 1) ? ServiceCell::Kind::kEdited
                                                                    : ServiceCell::Kind::kShown,
                               static_cast<int>(values_[At(index)].number)};
        },
        [this, p](int row, int column, long long typed) {
            // Caps the typed number at one byte, e.g. 300 is stored as 255. TypedNumber only
            // yields digits, so the value is never negative.
            values_[At(tuning::GridFieldIndex(p, row + 1, column + 1))].number =
                std::min<long long>(typed, kByteLimit);
            return true;
        },
        true, frame);
    // "Low" and "Power" make one heading; the English words take a space between them.
    const QString joint = model_.languageIndex == 0 ? QStringLiteral(" ") : QString();
    powers->SetHeaders({Text(TextId::kLow) + joint + Text(TextId::kPower),
                        Text(TextId::kHigh) + joint + Text(TextId::kPower), Text(TextId::kSensitivity)},
                       {Text(TextId::kTuningLow), Text(TextId::kTuningMid), Text(TextId::kTuningHigh)});
    auto* tunGrid = new ServiceGrid(powers, frame);
    tunGrid->setObjectName(QStringLiteral("TunGrid%1").arg(p));
    connect(powers, &ServiceGridModel::edited, this, &FrmAdv::SetChanged);
    tunGrid_[At(p)] = tunGrid;

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(tunGrid);
    // Only pages below kDeviationGridCount get a deviation grid, kept in qtDevGrid_[p]; the rest
    // end in a stretch.
    if (p < tuning::kDeviationGridCount) {
        auto* deviations = new ServiceGridModel(
            tuning::kDeviationRows, tuning::kDeviationColumns,
            [this, p](int row, int column) {
                // Rows the page does not store yield a default ServiceCell and are never written
                // through the store callback.
                if (!tuning::IsStoredDeviationRow(p, row + 1)) {
                    return ServiceCell{};
                }
                const int index = tuning::DeviationFieldIndex(p, row + 1, column + 1);
                return ServiceCell{ServiceCell::Kind::kEdited, static_cast<int>(values_[At(index)].number)};
            },
            [this, p](int row, int column, long long typed) {
                values_[At(tuning::DeviationFieldIndex(p, row + 1, column + 1))].number =
                    std::min<long long>(typed, kByteLimit);
                return true;
            },
            true, frame);
        auto* qtDevGrid = new ServiceGrid(deviations, frame);
        qtDevGrid->setObjectName(QStringLiteral("QTDevGrid%1").arg(p));
        connect(deviations, &ServiceGridModel::edited, this, &FrmAdv::SetChanged);
        qtDevGrid_[At(p)] = qtDevGrid;
        layout->addWidget(qtDevGrid, 1);
    } else {
        layout->addStretch();
    }
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    return page;
}

void FrmAdv::BuildTree() {
    auto* root = new QTreeWidgetItem(treeAdv_, {Text(TextId::kAdvanced)});
    // The root opens the band page too, so it and the band node share page kFreqSetPage.
    root->setData(0, kPageRole, kFreqSetPage);
    (new QTreeWidgetItem(root, {Text(TextId::kFreqSet)}))->setData(0, kPageRole, kFreqSetPage);
    (new QTreeWidgetItem(root, {binder_.Caption(kTuning.groups[tuning::kFineGroup])}))
        ->setData(0, kPageRole, kAnaloguePage);
    // The Tuning node has children for each tuning page; choosing the node itself opens the first
    // of them.
    auto* tuningNode = new QTreeWidgetItem(root, {Text(TextId::kTuning)});
    tuningNode->setData(0, kPageRole, kTuningNode);
    const QString joint = model_.languageIndex == 0 ? QStringLiteral(" ") : QString();
    for (int p = 0; p < tuning::kPageCount; ++p) {
        auto* node = new QTreeWidgetItem(tuningNode, {Text(TextId::kTuning) + joint + QString::number(p + 1)});
        node->setData(0, kPageRole, kFirstTuningPage + p);
    }
    treeAdv_->expandAll();
    // As wide as its longest text at its depth (the tuning pages are the deepest).
    int width = 0;
    for (QTreeWidgetItemIterator it(treeAdv_); *it != nullptr; ++it) {
        // Depth counts the root as 1, so a tuning page node has depth 3 and needs three
        // indentations beside its text.
        int depth = 1;
        for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) {
            ++depth;
        }
        width = std::max(width, treeAdv_->fontMetrics().horizontalAdvance((*it)->text(0)) +
                                    depth * treeAdv_->indentation());
    }
    // The widest text plus its indentation, both frame edges and two average characters of margin.
    treeAdv_->setFixedWidth(width + 2 * treeAdv_->frameWidth() + treeAdv_->fontMetrics().averageCharWidth() * 2);
    // Selected before the signal is connected, so this does not call TreeNodeChosen.
    treeAdv_->setCurrentItem(root);
    connect(treeAdv_, &QTreeWidget::currentItemChanged, this, &FrmAdv::TreeNodeChosen);
}

// Keeps the tree and the stack in step: a refused switch puts the selection back, and the Tuning
// node is replaced by its first child. The blockers stop these programmatic selections from
// re-entering this slot.
void FrmAdv::TreeNodeChosen(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (current == nullptr) {
        return;
    }
    QTreeWidgetItem* shown = current;
    if (current->data(0, kPageRole).toInt() == kTuningNode) {
        shown = current->child(0);
    }
    if (!ShowPage(shown->data(0, kPageRole).toInt())) {
        const QSignalBlocker blocker(treeAdv_);
        treeAdv_->setCurrentItem(previous);
        return;
    }
    if (shown != current) {
        const QSignalBlocker blocker(treeAdv_);
        treeAdv_->setCurrentItem(shown);
    }
}

bool FrmAdv::ShowPage(int page) {
    // Apply runs while page_ still names the page being left, so a Yes stores that page; a Cancel
    // leaves page_ and the stack unchanged.
    if (page < 0 || page >= kPageCount || !Apply()) {
        return false;
    }
    page_ = page;
    pages_->setCurrentIndex(page);
    // The tree shows the page, also when it was not chosen there.
    for (QTreeWidgetItemIterator it(treeAdv_); *it != nullptr; ++it) {
        // The first item in tree order with this page is chosen; for the band page that is the
        // root unless the root or the band node is already current.
        if ((*it)->data(0, kPageRole).toInt() == page) {
            if (treeAdv_->currentItem() == nullptr || treeAdv_->currentItem()->data(0, kPageRole).toInt() != page) {
                const QSignalBlocker blocker(treeAdv_);
                treeAdv_->setCurrentItem(*it);
            }
            break;
        }
    }
    // The band limits do not travel over the tuning link.
    cmdAdv_[kReadButton]->setVisible(page != kFreqSetPage);
    cmdAdv_[kWriteButton]->setVisible(page != kFreqSetPage);
    return true;
}

void FrmAdv::Refresh() {
    // refreshing_ keeps the valueChanged and currentIndexChanged signals raised by loading the
    // controls from setting changed_.
    refreshing_ = true;
    values_ = tuning::DecodeTuningArea(model_.radioImage, kTuning);
    binder_.Show(values_);
    for (int i = 0; i < tuning::kFineCount; ++i) {
        fineBoxes_[At(i)]->setValue(static_cast<int>(values_[At(tuning::kFirstFineIndex + i)].number));
    }
    // The band grid reloads from the VHF transmit band tables, discarding any unapplied MIN or
    // MAX.
    bandLow_ = model_.bands.low[kVhfTx];
    bandHigh_ = model_.bands.high[kVhfTx];
    RefreshBandTexts();
    // The grids read values_ and the band fields through their callbacks, so a reload is enough to
    // show the new values.
    gridFreqSet_->Cells()->Reload();
    for (ServiceGrid* grid : tunGrid_) {
        grid->Cells()->Reload();
    }
    for (ServiceGrid* grid : qtDevGrid_) {
        grid->Cells()->Reload();
    }
    refreshing_ = false;
    changed_ = false;
}

// Uses the model's band tables, not bandLow_ and bandHigh_, so the headings follow the limits only
// once they are stored.
void FrmAdv::RefreshBandTexts() {
    const int low = model_.bands.low[kVhfTx];
    const int high = model_.bands.high[kVhfTx];
    const QString joint = model_.languageIndex == 0 ? QStringLiteral(" ") : QString();
    const QString band = Text(TextId::kBand) + joint + QStringLiteral("%1-%2").arg(low).arg(high);
    for (QGroupBox* frame : tuningFrames_) {
        frame->setTitle(band);
    }
    // 10 MHz segments from the band's lower limit, the last one ending at its upper limit;
    // segments beyond the band have no heading.
    QStringList segments;
    for (int c = 0; c < tuning::kDeviationColumns; ++c) {
        // E.g. low 136 and high 174: column 0 is 136-146, column 3 is 166-174, and a column
        // starting at 176 gets an empty heading.
        const int start = low + 10 * c;
        segments << (start < high ? QStringLiteral("%1-%2").arg(start).arg(std::min(start + 10, high))
                                  : QString());
    }
    QStringList rows;
    for (const char* range : kToneRanges) {
        rows << QString::fromLatin1(range);
    }
    const QString qt = Text(TextId::kQt);
    const QString dqt = Text(TextId::kDqt);
    rows << qt + QStringLiteral(" ") + Text(TextId::kTailCode) << dqt + QStringLiteral(" ") + Text(TextId::kTailCode)
         << dqt + QStringLiteral(" ") + Text(TextId::kDeviation);
    for (ServiceGrid* grid : qtDevGrid_) {
        grid->Cells()->SetHeaders(rows, segments);
    }
}

void FrmAdv::SetChanged() {
    if (!refreshing_) {
        changed_ = true;
    }
}

// Pushes any half-typed cell or spin box text into values_ first; interpretText can fire
// valueChanged, so changed_ is up to date before Apply or Write tests it.
void FrmAdv::CommitEditors() {
    gridFreqSet_->Editor()->CommitOpenEditor();
    for (ServiceGrid* grid : tunGrid_) {
        grid->Editor()->CommitOpenEditor();
    }
    for (ServiceGrid* grid : qtDevGrid_) {
        grid->Editor()->CommitOpenEditor();
    }
    for (QSpinBox* box : fineBoxes_) {
        box->interpretText();
    }
}

void FrmAdv::CollectControls() {
    // The binder's fields before kFirstFineIndex replace values_ whole; the fine values change
    // only their number. Grid cells are not read here, because their store callbacks already wrote
    // values_.
    const std::vector<FieldValue> shown = binder_.Values();
    for (int i = 0; i < tuning::kFirstFineIndex; ++i) {
        values_[At(i)] = shown[At(i)];
    }
    for (int i = 0; i < tuning::kFineCount; ++i) {
        values_[At(tuning::kFirstFineIndex + i)].number = fineBoxes_[At(i)]->value();
    }
}

void FrmAdv::StorePage() {
    if (page_ == kFreqSetPage) {
        // The limits come from CommitBandRange, capped at 10000, and are narrowed to the table's
        // 16-bit type.
        model_.bands.low[kVhfTx] = static_cast<std::int16_t>(bandLow_);
        model_.bands.high[kVhfTx] = static_cast<std::int16_t>(bandHigh_);
        StoreBandLimits(model_);
        // The tuning frames and deviation segment headings follow the new limits at once.
        RefreshBandTexts();
    } else if (page_ == kAnaloguePage) {
        CollectControls();
        tuning::ApplyAnaloguePage(model_.radioImage, values_);
        Refresh();  // a stored value the lists cannot show is now their first entry
    } else {
        // The tuning grids already wrote their edits into values_, so they go straight to the
        // image.
        tuning::ApplyTuningPage(model_.radioImage, values_);
    }
    changed_ = false;
}

bool FrmAdv::Apply() {
    // Committing first lets a cell still being typed count as a change.
    CommitEditors();
    if (!changed_) {
        return true;
    }
    switch (prompt_.Ask({kProductName, Text(TextId::kDataChangedSave), PromptIcon::kQuestion,
                         PromptButtons::kYesNoCancel, {}})) {
        case PromptAnswer::kYes:
            StorePage();
            return true;
        case PromptAnswer::kNo:
            // No discards the edits of every view, not just the visible page, by reloading from
            // the image and band tables.
            Refresh();
            return true;
        default:
            // Cancel, or a closed prompt, keeps the page and its edits; callers then stay where
            // they are.
            return false;
    }
}

// Read does not ask about unapplied changes; when the read completes, Refresh replaces them with
// what came from the radio.
bool FrmAdv::Read() {
    return StartLink(TransferMode::kRead);
}

bool FrmAdv::Write() {
    CommitEditors();
    if (changed_) {
        switch (prompt_.Ask({kProductName, Text(TextId::kApplyChanges), PromptIcon::kQuestion,
                             PromptButtons::kYesNoCancel, {}})) {
            case PromptAnswer::kYes:
                StorePage();
                break;
            case PromptAnswer::kNo:
                Refresh();
                break;
            default:
                return false;
        }
    }
    // Reached after Yes or No, or at once when nothing changed; Cancel returned above and sends
    // nothing.
    return StartLink(TransferMode::kWrite);
}

bool FrmAdv::StartLink(TransferMode mode) {
    // A second Read or Write while a link runs starts nothing.
    if (controller_ != nullptr) {
        return false;
    }
    // The port name is asked for now, so each link opens the port named at that moment. Until the
    // controller exists the unique_ptr owns the port; afterwards the controller does, and deleting
    // it deletes the port.
    auto port = std::make_unique<QtSerialPort>(device_());
    controller_ = new LinkController(model_, *port, LinkKind::kTuning, this);
    port.release()->setParent(controller_);  // the port goes with its link
    connect(controller_, &LinkController::questionAsked, this, [this](LinkQuestion question, const QString& text) {
        // A connection check offers Retry or Cancel under an error title; other questions offer OK
        // or Cancel under a warning title. Retry or OK proceeds, anything else cancels, and the
        // answer goes back before the slot returns.
        const bool retry = question == LinkQuestion::kCheckConnection;
        const PromptAnswer answer =
            prompt_.Ask({Text(retry ? TextId::kError : TextId::kWarning), text, PromptIcon::kCritical,
                         retry ? PromptButtons::kRetryCancel : PromptButtons::kOkCancel, {}});
        const bool proceed = answer == PromptAnswer::kRetry || answer == PromptAnswer::kOk;
        controller_->answer(proceed ? LinkAnswer::kProceed : LinkAnswer::kCancel);
    });
    connect(controller_, &LinkController::messageShown, this, [this](const QString& text, MessageIcon icon) {
        // Only the exclamation icon is kept; every other message icon shows as information.
        prompt_.Ask({kProductName, text,
                     icon == MessageIcon::kExclamation ? PromptIcon::kExclamation : PromptIcon::kInformation,
                     PromptButtons::kOk, {}});
    });
    connect(controller_, &LinkController::readCompleted, this, [this] {
        // Byte 6 of record 208 came from the radio: the band tables follow the image.
        LoadBandLimits(model_);
        // After the band tables reload, so the frames and segment headings show the new limits and
        // values_ holds the new image.
        Refresh();
    });
    connect(controller_, &LinkController::finished, this, &FrmAdv::endLink);
    label2_->setText(Text(mode == TransferMode::kRead ? TextId::kNowReading : TextId::kNowWriting));
    label2_->show();
    // Close is disabled too, so during a link the window can only be closed through closeEvent,
    // which waits for the link.
    for (QPushButton* button : cmdAdv_) {
        button->setEnabled(false);
    }
    // The pages stay as they are while the link runs.
    treeAdv_->setEnabled(false);
    pages_->setEnabled(false);
    if (mode == TransferMode::kRead) {
        controller_->startRead();
    } else {
        controller_->startWrite();
    }
    return true;
}

// deleteLater rather than delete, because this runs from the controller's own finished signal.
// controller_ may already be null when closeEvent ended the link first.
void FrmAdv::endLink() {
    if (controller_ != nullptr) {
        controller_->deleteLater();
        controller_ = nullptr;
    }
    label2_->hide();
    for (QPushButton* button : cmdAdv_) {
        button->setEnabled(true);
    }
    treeAdv_->setEnabled(true);
    pages_->setEnabled(true);
    // Sent before any deferred close, so listeners see the link end while the window is still
    // open.
    emit linkFinished();
    // Set by closeEvent when the link could not end at once; closing now passes through closeEvent
    // again with no link running.
    if (closeAfterLink_) {
        closeAfterLink_ = false;
        close();
    }
}

// Escape and other rejects go through closeEvent, so they wait for a link and ask about unapplied
// changes like the window's close button.
void FrmAdv::reject() {
    close();
}

void FrmAdv::closeEvent(QCloseEvent* event) {
    if (controller_ != nullptr) {
        // The radio gets its end byte first; the window closes when the link has ended.
        if (!controller_->RequestClose()) {
            closeAfterLink_ = true;
            event->ignore();
            return;
        }
        // The link ended at once, so the window is restored before Apply asks about changes.
        endLink();
    }
    // Changes not yet applied are asked about rather than lost.
    if (!Apply()) {
        event->ignore();
        return;
    }
    event->accept();
    // The base reject, not this class's override, so hiding does not come back here.
    QDialog::reject();
}

}  // namespace rqm47::ui
