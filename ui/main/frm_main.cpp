#include "ui/main/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "files/data_file.h"
#include "model/catalogue.h"
#include "model/frequency.h"
#include "model/image_bytes.h"
#include "model/tone.h"
#include "platform/clone_controller.h"
#include "platform/locale_number.h"
#include "platform/qt_serial_port.h"
#include "platform/preferences.h"
#include "ui/main/about_dialog.h"
#include "ui/main/channel_grid.h"
#include "ui/main/help_window.h"
#include "ui/main/main_container.h"
#include "ui/main/port_menu.h"
#include "ui/main/prompt.h"
#include "ui/main/twips.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

constexpr int Col(GridColumn c) { return static_cast<int>(c); }

// Catalogue ids of the main window.
constexpr int kTextAllDataCleared = 1107;
constexpr int kTextDataFilter = 1109;
constexpr int kTextFileModified = 1110;
constexpr int kTextFileNotSaved = 1111;
constexpr int kTextInsertLosesLast = 1710;
constexpr int kTextHelpMissing = 1801;
constexpr int kTextCannotOpenPort = 1600;
constexpr int kTextContinue = 1602;
constexpr int kTextReadQuestion = 1633;
constexpr int kTextWriteQuestion = 1603;

struct MenuCaption {
    const char* objectName;
    int id;
};

// Menu items captioned from the catalogue.
constexpr MenuCaption kMenuCaptions[] = {
    {"mnuFile_New", 1001},         {"mnuFile_Open", 1002},      {"mnuFile_Save", 1003},
    {"mnuFile_SaveAs", 1004},      {"mnuFile_Exit", 1006},      {"mnuEdit_Copy", 1037},
    {"mnuEdit_Paste", 1038},       {"mnuEdit_Clear", 1039},     {"mnuTransfer_Read", 1016},
    {"mnuTransfer_Write", 1017},   {"mnuSet_SingleClick", 1059}, {"mnuSet_LanE", 1035},
    {"mnuSet_LanC", 1036},         {"mnuView_Buttons", 1062},   {"mnuView_Status", 1063},     {"mnuView_Columns", 1064},
    {"mnuSet_Manual", 1060},
    {"mnuHelp_Topics", 1025},      {"mnuHelp_About", 1026},
};

struct ToolButton {
    const char* key;  // the button's key; also its action's name "tlb<key>"
    int tooltip;
    QStyle::StandardPixmap pixmap;
};

constexpr QStyle::StandardPixmap kNoPixmap = QStyle::SP_CustomBase;

// The toolbar in order; an empty key is a separator.
constexpr ToolButton kToolButtons[] = {
    {"New", 1027, QStyle::SP_FileIcon},
    {"Open", 1028, QStyle::SP_DialogOpenButton},
    {"Save", 1029, QStyle::SP_DialogSaveButton},
    {"", 0, kNoPixmap},
    {"Copy", 1037, kNoPixmap},
    {"Paste", 1038, kNoPixmap},
    {"Clear", 1039, QStyle::SP_DialogResetButton},
    {"", 0, kNoPixmap},
    {"MoveUp", 1711, QStyle::SP_ArrowUp},
    {"MoveDown", 1712, QStyle::SP_ArrowDown},
    {"Insert", 1713, kNoPixmap},
    {"Delete", 1714, QStyle::SP_TrashIcon},
    {"", 0, kNoPixmap},
    {"Read", 1031, kNoPixmap},
    {"Write", 1032, kNoPixmap},
    {"", 0, kNoPixmap},
    {"About", 1034, QStyle::SP_MessageBoxInformation},
};

// Captions of CmdButtons 0-4.
constexpr int kCmdButtonCaptions[] = {1711, 1712, 1713, 1714, 1715};

// Pictures for the toolbar keys that the style has none for, drawn in the text colour.
QIcon DrawnIcon(const QString& key) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 2.5));
    const auto arrow = [&painter](int from, int to) {
        painter.drawLine(16, from, 16, to);
        const int head = to > from ? -7 : 7;
        painter.drawLine(16, to, 9, to + head);
        painter.drawLine(16, to, 23, to + head);
    };
    if (key == u"Copy") {
        painter.drawRect(5, 4, 14, 18);
        painter.fillRect(12, 10, 15, 19, QApplication::palette().color(QPalette::Base));
        painter.drawRect(12, 10, 15, 19);
    } else if (key == u"Paste") {
        painter.drawRect(7, 6, 18, 22);
        painter.fillRect(12, 3, 8, 6, ink);
    } else if (key == u"Insert") {
        painter.drawLine(16, 6, 16, 26);
        painter.drawLine(6, 16, 26, 16);
    } else if (key == u"Read") {
        arrow(3, 21);  // from the radio
        painter.drawLine(5, 28, 27, 28);
    } else if (key == u"Write") {
        arrow(21, 5);  // to the radio
        painter.drawLine(5, 28, 27, 28);
    }
    return QIcon(pixmap);
}

// The file name of a path after its last separator, whichever platform wrote it.
QString FileNameOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

}  // namespace

FrmMain::FrmMain(Prompt& prompt, FrmMainOptions options, QWidget* parent)
    : QMainWindow(parent), prompt_(prompt), options_(std::move(options)), model_(DefaultModel()) {
    setObjectName(QStringLiteral("frmMain"));
    model_.decimalSeparator = platform::SystemDecimalSeparator();
}

FrmMain::~FrmMain() = default;

QString FrmMain::Text(int id) const { return Catalogue(id, model_.languageIndex); }

bool FrmMain::Start(const QString& file) {
    try {
        columnVisible_.fill(true);
        model_.languageIndex = platform::ReadLanguagePreference();
        model_.comPort = 1;
        CreateCentralWidgets();
        CreateActions();
        CreateMenus();
        CreateToolBar();
        CreateStatusBar();
        std::vector<std::string> tones = ToneList(model_);
        QStringList toneTexts;
        for (const auto& t : tones) {
            toneTexts << ToQString(t);
        }
        grid_->SetToneList(toneTexts);
        InitialiseLayout();
        ApplyLanguage();
        RefreshAllChannels();
        TakeSnapshot(model_);
        portMenu_->CheckComPort();
        if (options_.probePorts) {
            portMenu_->Probe(options_.probeDevices);
        }
        model_.currentFileName = std::string(kUntitled);
        RefreshTitle();
    } catch (const std::exception& error) {
        prompt_.Ask({kProductName, QString::fromUtf8(error.what()), PromptIcon::kExclamation,
                     PromptButtons::kOk, {}});
        return false;
    }
    if (!file.isEmpty()) {
        OpenFile(file);
    }
    return true;
}

QAction* FrmMain::NewAction(const char* objectName, const QKeySequence& shortcut) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(objectName));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    return action;
}

QAction* FrmMain::Action(const QString& objectName) const {
    return findChild<QAction*>(objectName);
}

void FrmMain::CreateActions() {
    connect(NewAction("mnuFile_New", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered,
            this, [this] { grid_->CommitOpenEditor(); FileNew(); });
    connect(NewAction("mnuFile_Open", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered,
            this, [this] { grid_->CommitOpenEditor(); FileOpen(); });
    connect(NewAction("mnuFile_Save", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered,
            this, [this] { grid_->CommitOpenEditor(); FileSave(); });
    connect(NewAction("mnuFile_SaveAs", QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered,
            this, [this] { grid_->CommitOpenEditor(); FileSaveAs(); });
    connect(NewAction("mnuFile_Exit", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered,
            this, &QWidget::close);
    connect(NewAction("mnuEdit_Copy", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered,
            this, &FrmMain::EditCopy);
    connect(NewAction("mnuEdit_Paste", QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered,
            this, &FrmMain::EditPaste);
    connect(NewAction("mnuEdit_Clear", QKeySequence(Qt::CTRL | Qt::Key_D)), &QAction::triggered,
            this, &FrmMain::EditClear);
    connect(NewAction("mnuTransfer_Read", QKeySequence(Qt::CTRL | Qt::Key_R)), &QAction::triggered,
            this, &FrmMain::TransferRead);
    connect(NewAction("mnuTransfer_Write", QKeySequence(Qt::CTRL | Qt::Key_W)),
            &QAction::triggered, this, &FrmMain::TransferWrite);

    QAction* singleClick = NewAction("mnuSet_SingleClick");
    singleClick->setCheckable(true);
    singleClick->setChecked(true);
    connect(singleClick, &QAction::toggled, this,
            [this](bool on) { grid_->SetSingleClickEdit(on); });

    QAction* english = NewAction("mnuSet_LanE");
    QAction* chinese = NewAction("mnuSet_LanC");
    english->setCheckable(true);
    chinese->setCheckable(true);
    connect(english, &QAction::triggered, this, [this] { SetLanguage(0); });
    connect(chinese, &QAction::triggered, this, [this] { SetLanguage(1); });

    QAction* buttons = NewAction("mnuView_Buttons");
    QAction* status = NewAction("mnuView_Status");
    for (QAction* view : {buttons, status}) {
        view->setCheckable(true);
        view->setChecked(true);
    }
    connect(buttons, &QAction::triggered, this, &FrmMain::SetButtonsVisible);
    connect(status, &QAction::triggered, this, &FrmMain::SetStatusVisible);

    connect(NewAction("mnuView_Columns"), &QAction::triggered, this, &FrmMain::ChooseVisibleColumns);
    QAction* manual = NewAction("mnuSet_Manual");
    manual->setCheckable(true);
    manual->setVisible(false);
    connect(manual, &QAction::triggered, this, &FrmMain::ToggleManual);

    connect(NewAction("mnuHelp_Topics", QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            &FrmMain::HelpTopics);
    connect(NewAction("mnuHelp_About"), &QAction::triggered, this, &FrmMain::ShowAbout);
}

void FrmMain::CreateMenus() {
    struct MenuEntry {
        QMenu** menu;
        const char* objectName;
        // Items by action name in order; "-" is a separator, "COM" and "Lan" the submenus.
        std::initializer_list<const char*> items;
    };
    const MenuEntry menus[] = {
        {&mnuFile_, "mnuFile",
         {"mnuFile_New", "mnuFile_Open", "mnuFile_Save", "mnuFile_SaveAs", "-", "mnuFile_Exit"}},
        {&mnuEdit_, "mnuEdit", {"mnuEdit_Copy", "mnuEdit_Paste", "mnuEdit_Clear"}},
        {&mnuTransfer_, "mnuTransfer", {"mnuTransfer_Read", "mnuTransfer_Write"}},
        {&mnuSet_, "mnuSet", {"mnuSet_SingleClick", "mnuSet_Manual", "-", "COM", "Lan"}},
        {&mnuView_, "mnuView", {"mnuView_Status", "mnuView_Buttons", "mnuView_Columns"}},
        {&mnuHelp_, "mnuHelp", {"mnuHelp_Topics", "mnuHelp_About"}},
    };
    for (const MenuEntry& entry : menus) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(entry.objectName));
        *entry.menu = menu;
        for (const char* item : entry.items) {
            const QString name = QString::fromLatin1(item);
            if (name == u"-") {
                menu->addSeparator();
            } else if (name == u"COM") {
                mnuSetCom_ = menu->addMenu(QString());
                mnuSetCom_->setObjectName(QStringLiteral("mnuSet_COM"));
                portMenu_ = new PortMenu(model_, prompt_, mnuSetCom_, this);
            } else if (name == u"Lan") {
                mnuSetLan_ = menu->addMenu(QString());
                mnuSetLan_->setObjectName(QStringLiteral("mnuSet_Lan"));
                mnuSetLan_->addAction(Action(QStringLiteral("mnuSet_LanE")));
                mnuSetLan_->addAction(Action(QStringLiteral("mnuSet_LanC")));
            } else {
                menu->addAction(Action(name));
            }
        }
    }
}

void FrmMain::CreateToolBar() {
    tlbActions_ = addToolBar(QString());
    tlbActions_->setObjectName(QStringLiteral("tlbActions"));
    tlbActions_->setMovable(false);
    tlbActions_->installEventFilter(this);
    for (const ToolButton& button : kToolButtons) {
        const QString key = QString::fromLatin1(button.key);
        if (key.isEmpty()) {
            tlbActions_->addSeparator();
            continue;
        }
        QAction* action = NewAction(("tlb" + key).toLatin1().constData());
        action->setData(key);
        action->setIcon(button.pixmap != kNoPixmap ? style()->standardIcon(button.pixmap)
                                                   : DrawnIcon(key));
        tlbActions_->addAction(action);
        tlbActions_->widgetForAction(action)->installEventFilter(this);
        connect(action, &QAction::triggered, this, [this, key] {
            grid_->CommitOpenEditor();
            if (key == u"New") {
                FileNew();
            } else if (key == u"Open") {
                FileOpen();
            } else if (key == u"Save") {
                FileSave();
            } else if (key == u"Copy") {
                EditCopy();
            } else if (key == u"Paste") {
                EditPaste();
            } else if (key == u"Clear") {
                EditClear();
            } else if (key == u"MoveUp") {
                ChannelButton(0);
            } else if (key == u"MoveDown") {
                ChannelButton(1);
            } else if (key == u"Insert") {
                ChannelButton(2);
            } else if (key == u"Delete") {
                ChannelButton(3);
            } else if (key == u"Read") {
                Action(QStringLiteral("mnuTransfer_Read"))->trigger();
            } else if (key == u"Write") {
                Action(QStringLiteral("mnuTransfer_Write"))->trigger();
            } else if (key == u"About") {
                ShowAbout();
            }
        });
    }
    SetPasteEnabled(false);
}

void FrmMain::CreateCentralWidgets() {
    grid_ = new ChannelGrid(model_);
    connect(grid_, &ChannelGrid::CopyRequested, this, &FrmMain::EditCopy);
    connect(grid_, &ChannelGrid::PasteRequested, this, &FrmMain::EditPaste);
    connect(grid_, &ChannelGrid::ClearRequested, this, &FrmMain::EditClear);
    connect(grid_, &ChannelGrid::frequencyClamped, this, [this] { ReportOutOfRange(1); });
    connect(grid_, &ChannelGrid::EditMenuRequested, this,
            [this](const QPoint& pos) { mnuEdit_->popup(pos); });

    txtStatus_ = new QPlainTextEdit;
    txtStatus_->setObjectName(QStringLiteral("TxtStatus"));
    txtStatus_->setReadOnly(true);

    picButtons_ = new QWidget;
    picButtons_->setObjectName(QStringLiteral("PicButtons"));
    auto* column = new QVBoxLayout(picButtons_);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(picButtons_);
        button->setObjectName(QStringLiteral("CmdButtons%1").arg(i));
        button->setFocusPolicy(Qt::NoFocus);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { ChannelButton(i); });
        cmdButtons_[static_cast<std::size_t>(i)] = button;
    }
    column->addStretch();

    container_ = new MainContainer(picButtons_, grid_, txtStatus_);
    setCentralWidget(container_);
}

void FrmMain::CreateStatusBar() {
    dateLabel_ = new QLabel;
    timeLabel_ = new QLabel;
    comStatus_ = new QLabel;
    comStatus_->setObjectName(QStringLiteral("ComStatus"));
    statusBar()->setObjectName(QStringLiteral("staDateTime"));
    statusBar()->addPermanentWidget(dateLabel_);
    statusBar()->addPermanentWidget(timeLabel_);
    statusBar()->addPermanentWidget(comStatus_, 1);
    auto* clock = new QTimer(this);
    const auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        dateLabel_->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
        timeLabel_->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    tick();
    clock->start(1000);
}

void FrmMain::InitialiseLayout() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableGeometry().width() * 3 / 4, height());
    }
    txtStatus_->clear();
}

void FrmMain::ApplyLanguage() {
    const bool chinese = model_.languageIndex != 0;
    Action(QStringLiteral("mnuSet_LanC"))->setChecked(chinese);
    Action(QStringLiteral("mnuSet_LanE"))->setChecked(!chinese);
    RefreshTitle();
    mnuFile_->setTitle(Text(1000));
    mnuEdit_->setTitle(Text(1009));
    mnuTransfer_->setTitle(Text(1057));
    mnuSet_->setTitle(Text(1021));
    mnuSetCom_->setTitle(Text(1022));
    mnuSetLan_->setTitle(Text(1023));
    mnuView_->setTitle(Text(1061));
    mnuHelp_->setTitle(Text(1024));
    for (const MenuCaption& caption : kMenuCaptions) {
        if (QAction* action = Action(QString::fromLatin1(caption.objectName))) {
            action->setText(Text(caption.id));
        }
    }
    for (const ToolButton& button : kToolButtons) {
        if (button.tooltip != 0) {
            QAction* action = Action(QStringLiteral("tlb") + QString::fromLatin1(button.key));
            action->setText(Text(button.tooltip));
            action->setToolTip(Text(button.tooltip));
        }
    }
    for (int i = 0; i < 5; ++i) {
        cmdButtons_[static_cast<std::size_t>(i)]->setText(Text(kCmdButtonCaptions[i]));
    }
    grid_->SetToneOffText(Catalogue(TextId::kNone, model_.languageIndex));
    QStringList headers;
    for (const ChannelColumn& column : kChannelColumns) {
        headers << ToQString(ColumnCaptionText(column.column, model_.languageIndex));
    }
    grid_->SetHeaders(headers);
}

void FrmMain::RefreshTitle() {
    setWindowTitle(QStringLiteral("%1 [File Name: %2]")
                       .arg(kProductName, FileNameOf(ToQString(model_.currentFileName))));
}

void FrmMain::RefreshAllChannels() {
    ChannelRefresh refreshed = rqm47::RefreshAllChannels(model_);
    EraseEmptyChannels(model_.radioImage, refreshed.rows);
    ReportOutOfRange(refreshed.clampedCount);
    grid_->ShowRows(std::move(refreshed.rows));
}

void FrmMain::ReportOutOfRange(int count) {
    for (int i = 0; i < count; ++i) {
        prompt_.Ask({kProductName, Catalogue(TextId::kFrequencyOutOfRange, model_.languageIndex),
                     PromptIcon::kNone, PromptButtons::kOk, {}});
    }
}

void FrmMain::SetPasteEnabled(bool enabled) {
    Action(QStringLiteral("mnuEdit_Paste"))->setEnabled(enabled);
    Action(QStringLiteral("tlbPaste"))->setEnabled(enabled);
}

void FrmMain::SetLanguage(std::uint8_t languageIndex) {
    grid_->CommitOpenEditor();
    model_.languageIndex = languageIndex;
    ApplyLanguage();
    RefreshAllChannels();
}

void FrmMain::FileNew() {
    const PromptAnswer answer =
        prompt_.Ask({QStringLiteral("alert"), Text(kTextAllDataCleared), PromptIcon::kExclamation,
                     PromptButtons::kOkCancel, PromptAnswer::kCancel});
    if (answer != PromptAnswer::kOk) {
        return;
    }
    BuildDefaultImage(model_);
    TakeSnapshot(model_);
    RefreshAllChannels();
    model_.currentFileName = std::string(kUntitled);
    RefreshTitle();
    SetPasteEnabled(false);
}

bool FrmMain::FileOpen() {
    if (IsImageModified(model_)) {
        const PromptAnswer answer =
            prompt_.Ask({kProductName, Text(kTextFileModified), PromptIcon::kExclamation,
                         PromptButtons::kYesNoCancel, {}});
        if (answer == PromptAnswer::kCancel) {
            return false;
        }
        // Going on after a save that did not happen would lose the edits.
        if (answer == PromptAnswer::kYes && !FileSave()) {
            return false;
        }
    }
    const QString filter = Text(kTextDataFilter).section(u'|', 0, 0);
    const std::optional<QString> path = prompt_.ChooseOpenFile(filter);
    if (!path) {
        return false;
    }
    return OpenFile(*path);
}

bool FrmMain::OpenFile(const QString& path) {
    grid_->CommitOpenEditor();
    ChannelRefresh refreshed;
    const auto error = LoadDataFile(model_, path.toStdString(), &refreshed);
    if (error) {
        QString title = kProductName;
        PromptIcon icon = PromptIcon::kExclamation;
        switch (error->kind) {
            case FileErrorKind::kIncorrectFileType:
                title = QStringLiteral("Error");
                icon = PromptIcon::kCritical;
                break;
            case FileErrorKind::kCannotRead:
            case FileErrorKind::kCannotWrite:
                break;
        }
        prompt_.Ask({title, ToQString(error->message), icon, PromptButtons::kOk, {}});
        return false;
    }
    ReportOutOfRange(refreshed.clampedCount);
    grid_->ShowRows(std::move(refreshed.rows));
    model_.currentFileName = QFileInfo(path).absoluteFilePath().toStdString();
    RefreshTitle();
    SetPasteEnabled(false);
    return true;
}

bool FrmMain::FileSave() {
    QString path = ToQString(model_.currentFileName);
    if (model_.currentFileName == kUntitled) {
        const std::optional<QString> chosen = prompt_.ChooseSaveFile(
            QStringLiteral("Untitled.dat"), Text(kTextDataFilter).section(u'|', 0, 0));
        if (!chosen) {
            return false;
        }
        path = *chosen;
    }
    return StoreTo(path);
}

bool FrmMain::FileSaveAs() {
    const std::optional<QString> chosen = prompt_.ChooseSaveFile(
        ToQString(model_.currentFileName), Text(kTextDataFilter).section(u'|', 0, 0));
    if (!chosen) {
        return false;
    }
    return StoreTo(*chosen);
}

bool FrmMain::StoreTo(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const auto error = SaveDataFile(model_, absolute.toStdString())) {
        prompt_.Ask({kProductName, ToQString(error->message), PromptIcon::kExclamation,
                     PromptButtons::kOk, {}});
        return false;
    }
    model_.currentFileName = absolute.toStdString();
    RefreshTitle();
    return true;
}

void FrmMain::ChannelButton(int index) {
    grid_->CommitOpenEditor();
    const int row = grid_->CurrentRow();
    if (row == 0) {
        return;
    }
    ChannelRows& rows = grid_->Rows();
    int selected = row;
    switch (index) {
        case 0:
            if (MoveChannelUp(model_, rows, row)) {
                selected = row - 1;
            }
            break;
        case 1:
            if (MoveChannelDown(model_, rows, row)) {
                selected = row + 1;
            }
            break;
        case 2:
            if (RowOf(rows, kChannelCount).used &&
                prompt_.Ask({kProductName, Text(kTextInsertLosesLast), PromptIcon::kNone,
                             PromptButtons::kYesNo, {}}) != PromptAnswer::kYes) {
                return;
            }
            InsertChannel(model_, rows, row);
            break;
        case 3:
            DeleteChannel(model_, rows, row);
            break;
        case 4:
            ClearChannel(model_, rows, row);
            break;
        default:
            return;
    }
    grid_->RowsChanged();
    grid_->SelectChannelRow(selected);
}

void FrmMain::EditCopy() {
    grid_->CommitOpenEditor();
    const int row = grid_->CurrentRow();
    if (row < 1) {
        return;
    }
    auto copied = CopyChannel(model_, grid_->Rows(), row);
    if (!copied) {
        return;
    }
    clipboard_ = std::move(copied);
    grid_->SetCurrentCell(row, Col(GridColumn::kRxFrequency));
    grid_->setFocus();
    SetPasteEnabled(true);
}

void FrmMain::EditPaste() {
    grid_->CommitOpenEditor();
    const int row = grid_->CurrentRow();
    if (row < 1 || !clipboard_ || !Action(QStringLiteral("mnuEdit_Paste"))->isEnabled()) {
        return;
    }
    PasteChannel(model_, grid_->Rows(), row, *clipboard_);
    grid_->RowsChanged();
    grid_->SetCurrentCell(row, Col(GridColumn::kRxFrequency));
    grid_->setFocus();
}

void FrmMain::EditClear() {
    grid_->CommitOpenEditor();
    const int row = grid_->CurrentRow();
    if (row < 1) {
        return;
    }
    ClearChannel(model_, grid_->Rows(), row);
    grid_->RowsChanged();
}

void FrmMain::HelpTopics() {
    grid_->CommitOpenEditor();
    if (!QFileInfo::exists(options_.helpFile)) {
        prompt_.Ask({kProductName, Text(kTextHelpMissing).arg(options_.helpFile),
                     PromptIcon::kExclamation, PromptButtons::kOk, {}});
        return;
    }
    auto* help = findChild<HelpWindow*>();
    if (help == nullptr) {
        help = new HelpWindow(this);
    }
    help->ShowTopic(options_.helpFile);
}

void FrmMain::ShowAbout() {
    grid_->CommitOpenEditor();
    AboutDialog about(model_.languageIndex, this);
    about.exec();
}

void FrmMain::SetButtonsVisible(bool visible) {
    Action(QStringLiteral("mnuView_Buttons"))->setChecked(visible);
    container_->SetButtonsVisible(visible);
}

void FrmMain::SetStatusVisible(bool visible) {
    Action(QStringLiteral("mnuView_Status"))->setChecked(visible);
    container_->SetStatusVisible(visible);
}

bool FrmMain::TransferRead() {
    grid_->CommitOpenEditor();
    if (controller_ != nullptr) {
        return false;
    }
    if (prompt_.Ask({kProductName, Text(kTextReadQuestion) + QLatin1Char('\n') + Text(kTextContinue),
                     PromptIcon::kQuestion, PromptButtons::kOkCancel, {}}) != PromptAnswer::kOk) {
        return false;
    }
    return StartTransfer(false);
}

bool FrmMain::TransferWrite() {
    grid_->CommitOpenEditor();
    if (controller_ != nullptr) {
        return false;
    }
    if (prompt_.Ask({kProductName, Text(kTextWriteQuestion) + QLatin1Char('\n') + Text(kTextContinue),
                     PromptIcon::kQuestion, PromptButtons::kOkCancel, {}}) != PromptAnswer::kOk) {
        return false;
    }
    return StartTransfer(true);
}

bool FrmMain::StartTransfer(bool write) {
    try {
        port_ = new QtSerialPort(portMenu_->TransferDevice(), this);
        controller_ = new CloneController(model_, *port_, this);
        connect(controller_, &CloneController::statusLogChanged, this, [this](const QString& log) {
            txtStatus_->setPlainText(log);
            txtStatus_->moveCursor(QTextCursor::End);
        });
        connect(controller_, &CloneController::statusPanelChanged, comStatus_, &QLabel::setText);
        connect(controller_, &CloneController::retryOrCancelAsked, this, [this](const QString& question) {
            const PromptAnswer answer = prompt_.Ask({kProductName, question, PromptIcon::kCritical,
                                                     PromptButtons::kRetryCancel, {}});
            controller_->answer(answer == PromptAnswer::kRetry ? RetryAnswer::kRetry
                                                               : RetryAnswer::kCancel);
        });
        connect(controller_, &CloneController::messageShown, this, [this](const QString& text, bool exclamation) {
            prompt_.Ask({kProductName, text, exclamation ? PromptIcon::kExclamation : PromptIcon::kNone,
                         PromptButtons::kOk, {}});
        });
        connect(controller_, &CloneController::readCompleted, this, [this] {
            LoadBandLimits(model_);
            RefreshAllChannels();
            RefreshTitle();
        });
        connect(controller_, &CloneController::finished, this, &FrmMain::EndTransfer);
        if (write) {
            controller_->startWrite();
        } else {
            controller_->startRead();
        }
        RefreshTitle();
    } catch (const std::exception&) {
        prompt_.Ask({kProductName, Text(kTextCannotOpenPort), PromptIcon::kCritical,
                     PromptButtons::kOk, {}});
        EndTransfer();
        return false;
    }
    return true;
}

void FrmMain::EndTransfer() {
    if (controller_ != nullptr) {
        controller_->deleteLater();
        controller_ = nullptr;
    }
    if (port_ != nullptr) {
        port_->deleteLater();
        port_ = nullptr;
    }
    emit TransferFinished();
}

void FrmMain::ChooseVisibleColumns() {
    grid_->CommitOpenEditor();
    SelColumnsDialog dialog(columnVisible_, model_.languageIndex, this);
    if (dialog.exec() == QDialog::Accepted) {
        columnVisible_ = dialog.Result();
    }
    ApplyColumnVisibility(columnVisible_);
}

void FrmMain::ApplyColumnVisibility(const ColumnVisibility& visible) {
    columnVisible_ = visible;
    for (int c = 1; c < kGridColumnCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        grid_->SetColumnWidthTwips(c, visible[i] ? kChannelColumns[i].startWidth : 0);
    }
}

void FrmMain::ToggleManual() {
    QAction* manual = Action(QStringLiteral("mnuSet_Manual"));
    constexpr int kManualByte = 1;
    constexpr int kManualBit = 4;
    WriteImageBits(model_.radioImage, kMoreOptionsRecord, kManualByte, kManualBit, 1,
                   manual->isChecked() ? 1 : 0);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    const bool onToolBar = watched == tlbActions_ || watched->parent() == tlbActions_;
    if (onToolBar && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & all) == all) {
            grid_->CommitOpenEditor();
            emit MemoryMapRequested();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    grid_->CommitOpenEditor();
    if (IsImageModified(model_)) {
        const PromptAnswer answer =
            prompt_.Ask({kProductName, Text(kTextFileNotSaved), PromptIcon::kExclamation,
                         PromptButtons::kYesNoCancel, {}});
        // A save that did not happen (cancelled or failed) keeps the window open, so the
        // edits are not lost.
        if (answer == PromptAnswer::kCancel || (answer == PromptAnswer::kYes && !FileSave())) {
            event->ignore();
            return;
        }
    }
    if (controller_ != nullptr && !controller_->requestClose()) {
        // The radio gets its end byte first; the window closes when the transfer has ended.
        connect(this, &FrmMain::TransferFinished, this, &QWidget::close,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        event->ignore();
        return;
    }
    if (options_.writePreferences) {
        platform::WriteLanguagePreference(model_.languageIndex);
    }
    event->accept();
}

}  // namespace rqm47::ui
