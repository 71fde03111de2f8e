/*
 * The main window of the channel editor. Start builds the commands, menus, toolbar, button strip,
 * channel grid and status bar from the command and menu tables. Commands from menus, toolbar and
 * strip run through RunCommand. It commits any open cell editor, runs the command under
 * RunGuarded, then records a change of the radio image as one undo step by comparing the image
 * with recorded_. Each transfer to or from the radio gets its own LinkController; while it runs,
 * LockForTransfer disables the commands that could change the image, and a completed write can
 * chain a read-back into a separate model that is compared with what was sent. Closing ends a
 * running transfer first, then offers to save, then stores the language and window layout
 * preferences.
 */
#include "ui/main/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "files/channel_interchange.h"
#include "files/data_file.h"
#include "files/image_changes.h"
#include "model/catalogue.h"
#include "model/frequency.h"
#include "model/image_bytes.h"
#include "model/tone.h"
#include "platform/backup_folder.h"
#include "platform/link_controller.h"
#include "platform/locale_number.h"
#include "platform/qt_serial_port.h"
#include "platform/preferences.h"
#include "print/channel_list_print.h"
#include "transfer/clone_frames.h"
#include "transfer/write_check.h"
#include "ui/main/about_dialog.h"
#include "ui/mapview/frm_memory_map.h"
#include "ui/main/channel_grid.h"
#include "ui/main/help_window.h"
#include "ui/main/import_dialog.h"
#include "ui/main/main_container.h"
#include "ui/main/pic_gui.h"
#include "ui/main/port_menu.h"
#include "ui/main/set_selected_dialog.h"
#include "ui/main/startup_trace.h"
#include "ui/service/frm_adv.h"
#include "ui/service/frm_login.h"
#include "ui/settings/frm_dtmf.h"
#include "ui/settings/frm_emb_msg.h"
#include "ui/settings/frm_radio.h"
#include "ui/settings/frm_set.h"
#include "ui/settings/frm_vfo.h"
#include "ui/main/prompt.h"
#include "ui/main/twips.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {
namespace {

// A grid column as its model column index, so GridColumn values and the grid's column numbers are
// the same numbers.
constexpr int Col(GridColumn c) { return static_cast<int>(c); }

// Pictures for the commands that the style has none for, drawn in the text colour.
QIcon DrawnIcon(CommandId id) {
    // Every icon is a 32 by 32 transparent picture; an id with no drawing below gets an empty but
    // valid icon.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 2.5));
    // Draws a vertical arrow on x = 16 from one y to another, with the two head strokes pointing
    // back along the shaft: arrow(3, 21) points down, head = -7, so the strokes end at (9, 14) and
    // (23, 14).
    const auto arrow = [&painter](int from, int to) {
        painter.drawLine(16, from, 16, to);
        const int head = to > from ? -7 : 7;
        painter.drawLine(16, to, 9, to + head);
        painter.drawLine(16, to, 23, to + head);
    };
    if (id == CommandId::kEditCopy) {
        painter.drawRect(5, 4, 14, 18);
        // The front sheet is filled with the base colour before its outline is drawn, so the back
        // sheet's lines are hidden where the two overlap.
        painter.fillRect(12, 10, 15, 19, QApplication::palette().color(QPalette::Base));
        painter.drawRect(12, 10, 15, 19);
    } else if (id == CommandId::kEditPaste) {
        painter.drawRect(7, 6, 18, 22);
        painter.fillRect(12, 3, 8, 6, ink);
    } else if (id == CommandId::kChannelInsert) {
        painter.drawLine(16, 6, 16, 26);
        painter.drawLine(6, 16, 26, 16);
    } else if (id == CommandId::kFilePrint) {
        painter.drawRect(5, 13, 22, 11);  // the printer, its paper in and out
        painter.drawRect(10, 4, 12, 9);
        painter.drawRect(10, 20, 12, 8);
    } else if (id == CommandId::kTransferRead) {
        arrow(3, 21);  // from the radio
        painter.drawLine(5, 28, 27, 28);
    } else if (id == CommandId::kTransferWrite) {
        arrow(21, 5);  // to the radio
        painter.drawLine(5, 28, 27, 28);
    }
    return QIcon(pixmap);
}

// The file name of a path after its last separator, whichever platform wrote it.
QString FileNameOf(const QString& path) {
    // lastIndexOf gives -1 when a separator is absent, so a bare name gives cut = -1 and mid(0)
    // returns it whole; for "C:\a/b.dat" the later slash at 4 wins and the result is "b.dat".
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

}  // namespace

// Only the model and the undo stack are made here; every widget and command comes later in Start,
// which must run before the window is used.
FrmMain::FrmMain(Prompt& prompt, FrmMainOptions options, QWidget* parent)
    : QMainWindow(parent), prompt_(prompt), options_(std::move(options)), model_(DefaultModel()) {
    setObjectName(QStringLiteral("frmMain"));
    model_.decimalSeparator = platform::SystemDecimalSeparator();
    history_ = new QUndoStack(this);
    // Each move on the undo stack refreshes the Undo and Redo texts; RefreshHistoryCommands
    // returns early until the commands exist.
    connect(history_, &QUndoStack::indexChanged, this, [this] { RefreshHistoryCommands(); });
}

FrmMain::~FrmMain() {
    // The undo stack is a child and says its index changed while it is cleared on deletion,
    // after this window has stopped being a FrmMain.
    disconnect(history_, nullptr, this, nullptr);
}

// Texts follow the language index at the time of the call, so texts already shown change only when
// ApplyLanguage sets them again.
QString FrmMain::Text(TextId id) const { return Catalogue(id, model_.languageIndex); }

// The order matters: the commands must exist before anything calls Command, the grid before the
// tone list, the menus (which create the port menu) before the port check, and the menus and grid
// before ApplyLanguage. Any exception while building is shown and returns false; the file is
// opened only after a full start, outside the try, so its errors come through OpenFile's own
// messages.
bool FrmMain::Start(const QString& file) {
    try {
        columnVisible_.fill(true);
        model_.languageIndex = platform::ReadLanguagePreference();
        model_.comPort = 1;
        CreateCommands();
        StartupTrace::Mark("commands");
        if (options_.awaitFonts) {
            options_.awaitFonts();
            StartupTrace::Mark("fonts");
        }
        Command(CommandId::kTransferVerify)->setChecked(platform::ReadVerifyAfterWrite());
        CreateCentralWidgets();
        StartupTrace::Mark("central widgets");
        CreateMenus();
        StartupTrace::Mark("menus");
        CreateToolBar();
        StartupTrace::Mark("tool bar");
        CreateStatusBar();
        StartupTrace::Mark("status bar");
        Command(CommandId::kProgramAdvanced)->setVisible(options_.service);
        // The tone texts become the grid editor's list of choices.
        std::vector<std::string> tones = ToneList(model_);
        QStringList toneTexts;
        for (const auto& t : tones) {
            toneTexts << ToQString(t);
        }
        grid_->SetToneList(toneTexts);
        StartupTrace::Mark("tone list");
        InitialiseLayout();
        StartupTrace::Mark("layout");
        ApplyLanguage();
        StartupTrace::Mark("language");
        RefreshAllChannels();
        StartupTrace::Mark("channels");
        // The snapshot is taken of the freshly decoded image and the history cleared after it, so
        // the start image counts as unmodified and is the base that later changes are compared
        // with.
        TakeSnapshot(model_);
        ClearHistory();
        StartupTrace::Mark("snapshot");
        portMenu_->CheckComPort();
        StartupTrace::Mark("port check");
        // Opening the ports takes a few milliseconds the first picture need not wait for.
        probePending_ = options_.probePorts;
        // The port menu stays disabled until the probe after the first paint fills it.
        if (probePending_) {
            portMenu_->DisableUntilProbed();
        }
        model_.currentFileName = std::string(kUntitled);
        RefreshTitle();
        StartupTrace::Mark("title");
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

bool FrmMain::event(QEvent* event) {
    // Only the first paint after Start schedules the probe; the flag is cleared at once, and the
    // zero-delay timer lets that paint finish before the ports are opened.
    if (probePending_ && event->type() == QEvent::Paint) {
        probePending_ = false;
        QTimer::singleShot(0, this, [this] { portMenu_->Probe(options_.probeDevices); });
    }
    return QMainWindow::event(event);
}

void FrmMain::CreateCommands() {
    // One QAction per command definition, stored in actions_ at the command's id, which is how
    // Command finds it; triggering it runs RunCommand with the action's checked state.
    for (const CommandDefinition& command : Commands()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(command.objectName));
        if (command.shortcut.key() != Qt::Key_unknown) {
            action->setShortcut(command.shortcut);
        }
        // With a second shortcut both are bound, the first taking the primary place.
        if (command.otherShortcut.key() != Qt::Key_unknown) {
            action->setShortcuts({command.shortcut, command.otherShortcut});
        }
        // Only kOn starts checked; kNone makes the action a plain command.
        action->setCheckable(command.check != Check::kNone);
        action->setChecked(command.check == Check::kOn);
        action->setVisible(command.visible);
        if (command.icon) {
            // kDrawnIcon selects a painted picture; any other icon value is taken from the current
            // style.
            action->setIcon(*command.icon == kDrawnIcon ? DrawnIcon(command.id)
                                                       : style()->standardIcon(*command.icon));
        }
        // The id is copied out so the lambda holds its value and not a reference into the table.
        const CommandId id = command.id;
        connect(action, &QAction::triggered, this, [this, id](bool checked) { RunCommand(id, checked); });
        actions_[static_cast<std::size_t>(id)] = action;
    }
}

void FrmMain::RunCommand(CommandId id, bool checked) {
    // A cell still being typed is stored first, so the command sees the image with that edit in
    // it.
    RunGuarded([this, id, checked] {
        grid_->CommitOpenEditor();
        CommandOf(id).run(*this, checked);
    });
    // Also after a failure: whatever the command did change can be taken back.
    const CommandDefinition& command = CommandOf(id);
    RecordChange({command.changeName.value_or(command.text), {}});
}

void FrmMain::RecordChange(const ChangeName& name) {
    // A read changes the image bit by bit: it becomes one step when it ends.
    if (TransferRunning() && transferKind_ == TransferKind::kRead) {
        return;
    }
    // Commands that leave the image as it was (print, help, about) add no undo step.
    if (model_.radioImage == recorded_) {
        return;
    }
    // recorded_ takes the new image before the push, so the next comparison starts from the image
    // this step leads to.
    const RadioImage before = recorded_;
    recorded_ = model_.radioImage;
    history_->push(new ImageChangeCommand(before, recorded_, name,
                                          [this](const RadioImage& image) { RestoreImage(image); }));
}

// Undo and redo steps call this with the image to go back to. The band limits and all rows are
// decoded again from that image, and recorded_ follows it so that the restore is not itself taken
// for a new change.
void FrmMain::RestoreImage(const RadioImage& image) {
    const int row = grid_->CurrentRow();
    const int column = grid_->CurrentCol();
    model_.radioImage = image;
    LoadBandLimits(model_);
    RefreshAllChannels();
    recorded_ = model_.radioImage;
    // The cursor goes back to its cell only when it stood on a channel row whose grid row (one
    // below the channel number) is still shown.
    if (row >= 1 && !grid_->isRowHidden(row - 1)) {
        grid_->SetCurrentCell(row, column);
    }
}

// After a new or opened image, the history starts empty and the current image is the base for the
// next change.
void FrmMain::ClearHistory() {
    history_->clear();
    recorded_ = model_.radioImage;
    RefreshHistoryCommands();
}

void FrmMain::EditSetForSelected() {
    const std::vector<int> channels = grid_->SelectedChannels();
    if (channels.empty()) {
        return;
    }
    // The dialog gets a callback rather than a list, so it can ask the grid for the choices of
    // whichever column the user picks.
    SetSelectedDialog dialog([this](GridColumn column) { return grid_->ChoicesFor(column); },
                             model_.languageIndex, this);
    if (dialog.exec() == QDialog::Accepted) {
        SetForChannels(channels, dialog.Column(), dialog.Value());
    }
}

// settingMany_ makes the cellCommitted handler skip its per-channel step while the loop runs, so
// the whole set becomes the one step RunCommand records afterwards. Channels whose rows are unused
// are skipped; the model row is the channel number minus one. The result counts the cells stored:
// channels {3, 5, 7} with 5 unused and 7 refused give 1.
int FrmMain::SetForChannels(const std::vector<int>& channels, GridColumn column, const QString& value) {
    settingMany_ = true;
    int changed = 0;
    QAbstractItemModel* cells = grid_->model();
    for (const int channel : channels) {
        if (RowOf(grid_->Rows(), channel).used &&
            cells->setData(cells->index(channel - 1, static_cast<int>(column)), value)) {
            ++changed;
        }
    }
    settingMany_ = false;
    return changed;
}

void FrmMain::EditUndo() {
    // Neither undo nor redo may replace the image while a transfer holds it.
    if (history_->canUndo() && !transferLocked_) {
        history_->undo();
    }
}

void FrmMain::EditRedo() {
    if (history_->canRedo() && !transferLocked_) {
        history_->redo();
    }
}

// Turns a command's menu text into a change name: the mnemonic marker and a trailing "..." or
// ellipsis go, and %1 takes the argument when there is one, so "&Paste..." becomes "Paste".
QString FrmMain::ChangeText(const ChangeName& name) const {
    QString text = WithoutMnemonic(Text(name.text));
    for (const QString& dots : {QStringLiteral("..."), QStringLiteral("\u2026")}) {
        if (text.endsWith(dots)) {
            text.chop(dots.size());
        }
    }
    return name.argument.isEmpty() ? text : text.arg(name.argument);
}

void FrmMain::RefreshHistoryCommands() {
    QAction* undo = Command(CommandId::kEditUndo);
    QAction* redo = Command(CommandId::kEditRedo);
    if (undo == nullptr || redo == nullptr) {
        return;  // before the commands exist
    }
    // The step at index - 1 is the one undo would take back and the one at index the one redo
    // would apply; out of range gives null, so at index 0 Undo shows its plain text and is
    // disabled. The only commands this window pushes are ImageChangeCommand objects.
    const auto step = [this](int index) -> const ImageChangeCommand* {
        return index >= 0 && index < history_->count()
                   ? static_cast<const ImageChangeCommand*>(history_->command(index))
                   : nullptr;
    };
    const ImageChangeCommand* undone = step(history_->index() - 1);
    const ImageChangeCommand* redone = step(history_->index());
    undo->setText(undone ? Text(TextId::kUndoChange).arg(ChangeText(undone->Name()))
                         : Text(TextId::kMenuUndo));
    redo->setText(redone ? Text(TextId::kRedoChange).arg(ChangeText(redone->Name()))
                         : Text(TextId::kMenuRedo));
    undo->setEnabled(undone != nullptr && !transferLocked_);
    redo->setEnabled(redone != nullptr && !transferLocked_);
}

// Returns true only when the body ran to its end; a std::exception shows its message, any other
// throw shows the failure text with an empty argument.
bool FrmMain::RunGuarded(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        ReportFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportFailure(QString());
    }
    return false;
}

void FrmMain::ReportFailure(const QString& what) {
    prompt_.Ask({kProductName, Text(TextId::kCommandFailed).arg(what), PromptIcon::kCritical,
                 PromptButtons::kOk, {}});
}

// A top-level menu is made only when a command or a submenu names it; the titles stay empty until
// ApplyLanguage. Submenus are built one level deep, each getting its own commands in table order,
// and menus_ keeps every built menu at its id for later lookup.
void FrmMain::CreateMenus() {
    const auto menuOf = [this](MenuId id) -> QMenu*& { return menus_[static_cast<std::size_t>(id)]; };
    const auto addItems = [this](MenuId id, QMenu* menu) {
        for (const CommandDefinition& command : Commands()) {
            if (command.menu == id) {
                if (command.separatorBefore) {
                    menu->addSeparator();
                }
                menu->addAction(Command(command.id));
            }
        }
    };
    const auto hasItems = [](MenuId id) {
        return std::any_of(Commands().begin(), Commands().end(),
                           [id](const CommandDefinition& command) { return command.menu == id; }) ||
               std::any_of(Menus().begin(), Menus().end(),
                           [id](const MenuDefinition& sub) { return sub.parent == id; });
    };
    // Each menu takes its items, then its submenus.
    for (const MenuDefinition& definition : Menus()) {
        if (definition.parent != MenuId::kNone || !hasItems(definition.id)) {
            continue;
        }
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(definition.objectName));
        menuOf(definition.id) = menu;
        addItems(definition.id, menu);
        for (const MenuDefinition& sub : Menus()) {
            if (sub.parent != definition.id) {
                continue;
            }
            if (sub.separatorBefore) {
                menu->addSeparator();
            }
            QMenu* submenu = menu->addMenu(QString());
            submenu->setObjectName(QString::fromLatin1(sub.objectName));
            menuOf(sub.id) = submenu;
            addItems(sub.id, submenu);
        }
    }
    // The port menu fills the Setup Port submenu. A chosen port is shown in the status bar only
    // while no transfer runs, since the running link writes that label itself.
    portMenu_ = new PortMenu(model_, prompt_, menuOf(MenuId::kSetupPort), this);
    connect(portMenu_, &PortMenu::portChosen, this, [this](const QString& port) {
        if (!TransferRunning()) {
            comStatus_->setText(port);
        }
    });
}

void FrmMain::CreateToolBar() {
    // The toolbar and each of its buttons get this window as event filter, for the gesture that
    // opens the memory map in eventFilter.
    tlbActions_ = addToolBar(QString());
    tlbActions_->setObjectName(QStringLiteral("tlbActions"));
    tlbActions_->setMovable(false);
    tlbActions_->installEventFilter(this);
    int group = 0;
    // A command with group 0 is not on the toolbar; a separator goes between consecutive toolbar
    // commands of different groups, so groups 1, 1, 2 give one separator before the third.
    for (const CommandDefinition& command : Commands()) {
        if (command.toolBarGroup == 0) {
            continue;
        }
        if (group != 0 && command.toolBarGroup != group) {
            tlbActions_->addSeparator();
        }
        group = command.toolBarGroup;
        QAction* action = Command(command.id);
        tlbActions_->addAction(action);
        tlbActions_->widgetForAction(action)->installEventFilter(this);
    }
    // Paste starts disabled because nothing has been copied yet.
    SetPasteEnabled(false);
    // The memory map does not go through RunCommand, so it gets the guard and its own undo step
    // here.
    connect(this, &FrmMain::memoryMapRequested, this, [this] {
        RunGuarded([this] { ShowMemoryMap(); });
        RecordChange({TextId::kMemoryMap, {}});
    });
}

void FrmMain::CreateCentralWidgets() {
    // The grid's copy, paste and clear requests go through RunCommand, so they get the same guard,
    // editor commit and undo step as the menu commands.
    grid_ = new ChannelGrid(model_);
    connect(grid_, &ChannelGrid::copyRequested, this, [this] { RunCommand(CommandId::kEditCopy); });
    connect(grid_, &ChannelGrid::pasteRequested, this, [this] { RunCommand(CommandId::kEditPaste); });
    connect(grid_, &ChannelGrid::clearRequested, this, [this] { RunCommand(CommandId::kEditClear); });
    connect(grid_, &ChannelGrid::frequencyClamped, this, [this] { ReportOutOfRange(1); });
    // Each stored cell becomes one undo step named after its channel, except while SetForChannels
    // stores many cells as one step.
    connect(grid_, &ChannelGrid::cellCommitted, this, [this](int channel) {
        if (settingMany_) {
            return;
        }
        RecordChange({TextId::kEditChannelChange, QString::number(channel)});
    });
    connect(grid_, &ChannelGrid::nameKeyRefused, this,
            [this] { statusBar()->showMessage(Text(TextId::kNameAccepts), 5000); });
    connect(grid_, &ChannelGrid::editFailed, this, &FrmMain::ReportFailure);
    connect(grid_, &ChannelGrid::editMenuRequested, this, [this](const QPoint& pos) {
        menus_[static_cast<std::size_t>(MenuId::kEdit)]->popup(pos);
    });

    txtStatus_ = new QPlainTextEdit;
    txtStatus_->setObjectName(QStringLiteral("TxtStatus"));
    txtStatus_->setReadOnly(true);

    // The strip's buttons trigger the same actions as the menus and never take focus, so the grid
    // keeps the keyboard; stripButtons_ keeps each button at its command's id for ApplyLanguage
    // and LockForTransfer.
    picButtons_ = new QWidget;
    picButtons_->setObjectName(QStringLiteral("PicButtons"));
    auto* column = new QVBoxLayout(picButtons_);
    int index = 0;
    for (const CommandDefinition& command : Commands()) {
        if (!command.onStrip) {
            continue;
        }
        auto* button = new QPushButton(picButtons_);
        button->setObjectName(QStringLiteral("CmdButtons%1").arg(index++));
        button->setFocusPolicy(Qt::NoFocus);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, Command(command.id), &QAction::trigger);
        stripButtons_[static_cast<std::size_t>(command.id)] = button;
    }
    column->addStretch();

    // The container lays out the button strip, the grid and the status log together.
    container_ = new MainContainer(picButtons_, grid_, txtStatus_);
    setCentralWidget(container_);

    // While the panel is shown it follows the grid's current channel row.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (PanelShown() && grid_->CurrentRow() >= 1) {
            picGui_->SetChannel(grid_->CurrentRow());
        }
    });
    // The channel's RX frequency cell becomes current first, so the panel opens on that channel.
    connect(grid_, &ChannelGrid::moreRequested, this, [this](int channel) {
        grid_->SetCurrentCell(channel, Col(GridColumn::kRxFrequency));
        RunCommand(CommandId::kViewAlternateGui, true);
    });
}

PicGui* FrmMain::AlternateGui() {
    // Built when first asked for: most sessions never show it.
    if (picGui_ != nullptr) {
        return picGui_;
    }
    // The panel starts hidden and with the same lock state as the rest of the window; choosing a
    // channel in it moves the grid's cursor there, keeping the current column unless it lies left
    // of RX frequency.
    picGui_ = new PicGui(model_, grid_->Channels(), grid_, container_);
    picGui_->hide();
    picGui_->setEnabled(!transferLocked_);
    connect(picGui_, &PicGui::channelSelected, this, [this](int channel) {
        grid_->SetCurrentCell(channel, std::max(grid_->CurrentCol(), Col(GridColumn::kRxFrequency)));
    });
    connect(picGui_, &PicGui::clearRequested, this, [this] { RunCommand(CommandId::kChannelClear); });
    connect(picGui_, &PicGui::closeRequested, this, [this] { RunCommand(CommandId::kViewAlternateGui, false); });
    connect(picGui_, &PicGui::editFailed, this, &FrmMain::ReportFailure);
    // Edits made in the panel become per-channel undo steps, as the grid's own edits do.
    connect(picGui_, &PicGui::channelEdited, this, [this](int channel) {
        RecordChange({TextId::kEditChannelChange, QString::number(channel)});
    });
    return picGui_;
}

// False before the panel is first built as well as while it is hidden.
bool FrmMain::PanelShown() const { return picGui_ != nullptr && picGui_->isVisible(); }

void FrmMain::CreateStatusBar() {
    dateLabel_ = new QLabel;
    timeLabel_ = new QLabel;
    comStatus_ = new QLabel;
    comStatus_->setObjectName(QStringLiteral("ComStatus"));
    statusBar()->setObjectName(QStringLiteral("staDateTime"));
    statusBar()->addPermanentWidget(dateLabel_);
    statusBar()->addPermanentWidget(timeLabel_);
    // The port label takes the spare width (stretch 1); the progress bar stays hidden until a
    // transfer shows it.
    statusBar()->addPermanentWidget(comStatus_, 1);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("prgTransfer"));
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(200);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    auto* clock = new QTimer(this);
    const auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        dateLabel_->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
        timeLabel_->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    // One tick right away fills the date and time before the first timeout a second later.
    tick();
    clock->start(1000);
}

void FrmMain::InitialiseLayout() {
    // The window opens as it was left, or at three quarters of the screen, where the grid and
    // the status log both show.
    if (const auto layout = platform::ReadWindowLayout(); layout && restoreGeometry(layout->geometry)) {
        restoreState(layout->state);
        container_->SetStartPanes(layout->stripWidth, layout->statusHeight);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.width() * 3 / 4, available.height() * 3 / 4);
    }
    txtStatus_->clear();
}

void FrmMain::ApplyLanguage() {
    // Language index 0 is English and every other index is taken as Chinese.
    const bool chinese = model_.languageIndex != 0;
    Command(CommandId::kLanguageChinese)->setChecked(chinese);
    Command(CommandId::kLanguageEnglish)->setChecked(!chinese);
    RefreshTitle();
    for (const MenuDefinition& definition : Menus()) {
        // Menus that were never built (those without items) have no entry and are skipped.
        if (QMenu* menu = menus_[static_cast<std::size_t>(definition.id)]) {
            menu->setTitle(Text(definition.title));
        }
    }
    for (const CommandDefinition& command : Commands()) {
        QAction* action = Command(command.id);
        action->setText(Text(command.text));
        // A command without its own tool tip shows its menu text, without the mnemonic marker.
        action->setToolTip(WithoutMnemonic(Text(command.toolTip.value_or(command.text))));
        if (QPushButton* button = StripButton(command.id)) {
            button->setText(Text(command.text));
        }
    }
    grid_->SetToneOffText(Text(TextId::kNone));
    if (picGui_ != nullptr) {
        picGui_->ApplyLanguage();
    }
    // The column captions come in kChannelColumns order, one per grid column.
    QStringList headers;
    for (const ChannelColumn& column : kChannelColumns) {
        headers << ToQString(ColumnCaptionText(column.column, model_.languageIndex));
    }
    grid_->SetHeaders(headers);
    FitHeaderCaptions();
    ApplyQtTranslation(chinese);
    // The Undo and Redo texts contain translated change names and are built again in the new
    // language.
    RefreshHistoryCommands();
}

void FrmMain::ApplyQtTranslation(bool chinese) {
    // Qt's own texts (standard buttons, file dialogs) follow the language when the system has
    // their translation; without it they stay English.
    if (qtTranslator_ == nullptr) {
        qtTranslator_ = new QTranslator(this);
    }
    // The translator is taken out before loading, so English, or a failed Chinese load, leaves
    // none installed.
    QCoreApplication::removeTranslator(qtTranslator_);
    if (chinese && qtTranslator_->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                                       QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTranslator_);
    }
}

void FrmMain::FitHeaderCaptions() {
    // A column is never narrower than its caption, so no caption is cut.
    const QHeaderView* header = grid_->horizontalHeader();
    // Room for a caption beyond its text: two header margins plus half the sort mark.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                        header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) / 2;
    // Column 0 is left as it is; hidden columns are not widened, and a column only ever widens
    // here.
    for (int c = 1; c < kGridColumnCount; ++c) {
        if (grid_->isColumnHidden(c)) {
            continue;
        }
        const QString caption = grid_->model()->headerData(c, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(caption) + margins;
        if (grid_->columnWidth(c) < needed) {
            grid_->setColumnWidth(c, needed);
        }
    }
}

void FrmMain::RefreshTitle() {
    // The title shows only the file name, not its folder.
    setWindowTitle(QStringLiteral("%1 [File Name: %2]")
                       .arg(kProductName, FileNameOf(ToQString(model_.currentFileName))));
}

void FrmMain::RefreshAllChannels() {
    // The rows are decoded from the image, empty channels are passed with the rows to
    // EraseEmptyChannels, and each frequency clamped while decoding gives one message.
    ChannelRefresh refreshed = rqm47::RefreshAllChannels(model_);
    EraseEmptyChannels(model_.radioImage, refreshed.rows);
    ReportOutOfRange(refreshed.clampedCount);
    // The panel's channel is read before the rows are replaced, so the panel and the grid's cursor
    // can go back to it afterwards.
    const int panelChannel = PanelShown() ? picGui_->Channel() : 0;
    grid_->ShowRows(std::move(refreshed.rows));
    if (panelChannel != 0) {
        grid_->SetCurrentCell(panelChannel, Col(GridColumn::kRxFrequency));  // the panel keeps its channel
        picGui_->SetChannel(panelChannel);
    }
}

void FrmMain::ReportOutOfRange(int count) {
    // One message per clamped frequency: a count of 3 shows it three times, 0 shows nothing.
    for (int i = 0; i < count; ++i) {
        prompt_.Ask({kProductName, Text(TextId::kFrequencyOutOfRange),
                     PromptIcon::kNone, PromptButtons::kOk, {}});
    }
}

void FrmMain::SetPasteEnabled(bool enabled) { Command(CommandId::kEditPaste)->setEnabled(enabled); }

void FrmMain::SetLanguage(std::uint8_t languageIndex) {
    model_.languageIndex = languageIndex;
    ApplyLanguage();
    // The row texts depend on the language too, so every channel is decoded again.
    RefreshAllChannels();
}

void FrmMain::FileNew() {
    const PromptAnswer answer =
        prompt_.Ask({QStringLiteral("alert"), Text(TextId::kAllDataWillBeCleared), PromptIcon::kExclamation,
                     PromptButtons::kOkCancel, PromptAnswer::kCancel});
    if (answer != PromptAnswer::kOk) {
        return;
    }
    BuildDefaultImage(model_);
    // The snapshot is taken of the new default image before the history is cleared, so the fresh
    // image counts as unmodified.
    TakeSnapshot(model_);
    RefreshAllChannels();
    ClearHistory();
    model_.currentFileName = std::string(kUntitled);
    RefreshTitle();
    SetPasteEnabled(false);
}

bool FrmMain::FileOpen() {
    // The user is asked only when the image differs from its snapshot; No opens without saving.
    if (IsImageModified(model_)) {
        const PromptAnswer answer =
            prompt_.Ask({kProductName, Text(TextId::kFileModifiedSaveNow), PromptIcon::kExclamation,
                         PromptButtons::kYesNoCancel, {}});
        if (answer == PromptAnswer::kCancel) {
            return false;
        }
        // Going on after a save that did not happen would lose the edits.
        if (answer == PromptAnswer::kYes && !FileSave()) {
            return false;
        }
    }
    // Only the part of the filter text before its first '|' is offered.
    const QString filter = Text(TextId::kDataFileFilter).section(u'|', 0, 0);
    const std::optional<QString> path = prompt_.ChooseOpenFile(filter);
    if (!path) {
        return false;
    }
    return OpenFile(*path);
}

bool FrmMain::OpenFile(const QString& path) {
    ChannelRefresh refreshed;
    // The path is passed in the local 8-bit encoding of file names; the load fills the model and
    // the decoded rows together.
    const auto error = LoadDataFile(model_, QFile::encodeName(path).toStdString(), &refreshed);
    if (error) {
        QString title = kProductName;
        PromptIcon icon = PromptIcon::kExclamation;
        QString text = ToQString(error->message);
        // A wrong file type is titled "Error" with a critical icon; read and write failures wrap
        // their message with the path in native separators; any other kind shows its message as it
        // is.
        switch (error->kind) {
            case FileErrorKind::kIncorrectFileType:
                title = QStringLiteral("Error");
                icon = PromptIcon::kCritical;
                break;
            case FileErrorKind::kCannotRead:
            case FileErrorKind::kCannotWrite:
                text = Catalogue(TextId::kCannotOpenFile, model_.languageIndex)
                           .arg(QDir::toNativeSeparators(path), text);
                break;
        }
        prompt_.Ask({title, text, icon, PromptButtons::kOk, {}});
        return false;
    }
    ReportOutOfRange(refreshed.clampedCount);
    grid_->ShowRows(std::move(refreshed.rows));
    // The history starts over with the opened image, and the file name is kept absolute so later
    // saves go back to the same file.
    ClearHistory();
    model_.currentFileName = QFileInfo(path).absoluteFilePath().toStdString();
    RefreshTitle();
    SetPasteEnabled(false);
    return true;
}

bool FrmMain::FileSave() {
    QString path = ToQString(model_.currentFileName);
    // An untitled image cannot be saved in place and goes through Save As; the result says whether
    // a file was written.
    if (model_.currentFileName == kUntitled) {
        return FileSaveAs();
    }
    return StoreTo(path);
}

bool FrmMain::FileSaveAs() {
    // An untitled image is offered as "Untitled.dat", so that accepting the name writes a
    // file that Open lists.
    const QString suggested = model_.currentFileName == kUntitled
                                  ? QStringLiteral("Untitled.dat")
                                  : ToQString(model_.currentFileName);
    const std::optional<QString> chosen =
        prompt_.ChooseSaveFile(suggested, Text(TextId::kDataFileFilter).section(u'|', 0, 0));
    if (!chosen) {
        return false;
    }
    // A name typed without an extension gets the data file's own.
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".dat");
    }
    return StoreTo(path);
}

bool FrmMain::StoreTo(const QString& path) {
    // The current file name and title change only after a successful write, so a failed save keeps
    // the old name.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const auto error = SaveDataFile(model_, QFile::encodeName(absolute).toStdString())) {
        prompt_.Ask({kProductName,
                     Catalogue(TextId::kCannotSaveFile, model_.languageIndex)
                         .arg(QDir::toNativeSeparators(absolute), ToQString(error->message)),
                     PromptIcon::kExclamation, PromptButtons::kOk, {}});
        return false;
    }
    model_.currentFileName = absolute.toStdString();
    RefreshTitle();
    return true;
}

bool FrmMain::FileImportCsv() {
    const std::optional<QString> path =
        prompt_.ChooseOpenFile(Text(TextId::kCsvFileFilter).section(u'|', 0, 0));
    if (!path) {
        return false;
    }
    const std::string file = QFile::encodeName(*path).toStdString();
    // The planning step is handed to the dialog as a callback, which gives back a message when the
    // file cannot be read; the path is captured by value because the dialog may call it after this
    // point.
    const auto plan = [this, file, path](const ImportOptions& options, ImportPlan& result) {
        std::optional<QString> error;
        if (const auto failure = PlanInterchangeImportFile(model_, grid_->Rows(), file, options, result)) {
            error = Text(TextId::kCannotOpenFile)
                        .arg(QDir::toNativeSeparators(*path), ToQString(failure->message));
        }
        return error;
    };
    ImportDialog dialog(plan, model_.languageIndex, this);
    // A file that cannot be read is reported before the dialog opens; an error left after the
    // dialog closes also stops the import.
    if (dialog.Error()) {
        prompt_.Ask({kProductName, *dialog.Error(), PromptIcon::kExclamation, PromptButtons::kOk, {}});
        return false;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.Error()) {
        return false;
    }
    // The accepted plan changes the image and the rows together; RunCommand then records the
    // import as one step.
    ApplyInterchangeImport(model_, grid_->Rows(), dialog.Plan());
    grid_->RowsChanged();
    return true;
}

bool FrmMain::FileExportCsv() {
    const QString current = ToQString(model_.currentFileName);
    // An untitled image suggests "Untitled.csv"; otherwise the same folder and base name with
    // .csv, so "/d/radio.dat" suggests "/d/radio.csv" and "a.b.dat" suggests "a.b.csv".
    const QString suggested =
        model_.currentFileName == kUntitled
            ? QStringLiteral("Untitled.csv")
            : QFileInfo(current).path() + QLatin1Char('/') + QFileInfo(current).completeBaseName() +
                  QStringLiteral(".csv");
    const std::optional<QString> chosen =
        prompt_.ChooseSaveFile(suggested, Text(TextId::kCsvFileFilter).section(u'|', 0, 0));
    if (!chosen) {
        return false;
    }
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".csv");
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const auto error = ExportInterchangeCsvFile(model_, QFile::encodeName(absolute).toStdString())) {
        prompt_.Ask({kProductName,
                     Text(TextId::kCannotSaveFile)
                         .arg(QDir::toNativeSeparators(absolute), ToQString(error->message)),
                     PromptIcon::kExclamation, PromptButtons::kOk, {}});
        return false;
    }
    return true;
}

void FrmMain::ChannelMoveUp() {
    const int row = grid_->CurrentRow();
    if (row >= 1) {
        // The selection follows the channel when it moved and stays on the row when it could not
        // move, as with the first channel going up.
        const bool moved = MoveChannelUp(model_, grid_->Rows(), row);
        ChannelChanged(moved ? row - 1 : row);
    }
}

void FrmMain::ChannelMoveDown() {
    const int row = grid_->CurrentRow();
    if (row >= 1) {
        const bool moved = MoveChannelDown(model_, grid_->Rows(), row);
        ChannelChanged(moved ? row + 1 : row);
    }
}

void FrmMain::ChannelInsert() {
    const int row = grid_->CurrentRow();
    if (row < 1) {
        return;
    }
    // When the last channel is in use, inserting would push it out, so only an explicit Yes goes
    // on.
    if (RowOf(grid_->Rows(), kChannelCount).used &&
        prompt_.Ask({kProductName, Text(TextId::kInsertLosesLastChannel), PromptIcon::kNone,
                     PromptButtons::kYesNo, {}}) != PromptAnswer::kYes) {
        return;
    }
    InsertChannel(model_, grid_->Rows(), row);
    ChannelChanged(row);
}

void FrmMain::ChannelDelete() {
    const int row = grid_->CurrentRow();
    if (row >= 1) {
        DeleteChannel(model_, grid_->Rows(), row);
        ChannelChanged(row);
    }
}

void FrmMain::ChannelClear() {
    const int row = grid_->CurrentRow();
    if (row >= 1) {
        ClearChannel(model_, grid_->Rows(), row);
        ChannelChanged(row);
    }
}

// The rows are shown again from their changed data before the row is selected.
void FrmMain::ChannelChanged(int selected) {
    grid_->RowsChanged();
    grid_->SelectChannelRow(selected);
}

void FrmMain::EditCopy() {
    const int row = grid_->CurrentRow();
    // Copy needs a current channel row even though the selection is what gets copied.
    if (row < 1) {
        return;
    }
    // The selected channels (the current one when nothing else is selected) as one block.
    std::vector<ChannelClipboard> copied = CopyChannels(model_, grid_->Rows(), grid_->SelectedChannels());
    if (copied.empty()) {
        return;
    }
    // The copy replaces the previous clipboard only when something was copied; the count is shown
    // only for more than one channel.
    clipboard_ = std::move(copied);
    if (clipboard_.size() > 1) {
        statusBar()->showMessage(Text(TextId::kChannelsCopied).arg(clipboard_.size()), 5000);
    }
    grid_->SetCurrentCell(row, Col(GridColumn::kRxFrequency));
    grid_->setFocus();
    SetPasteEnabled(true);
}

void FrmMain::EditPaste() {
    const int row = grid_->CurrentRow();
    // The enabled state of Paste is checked too, so paste requests from the grid do nothing while
    // the panel or a transfer has disabled it.
    if (row < 1 || clipboard_.empty() || !Command(CommandId::kEditPaste)->isEnabled()) {
        return;
    }
    const int pasted = PasteChannels(model_, grid_->Rows(), row, clipboard_);
    grid_->RowsChanged();
    grid_->SetCurrentCell(row, Col(GridColumn::kRxFrequency));
    grid_->setFocus();
    // Channels that did not fit below the current row are reported: 5 copied and 3 pasted shows 2
    // of 5 for eight seconds.
    if (const int left = static_cast<int>(clipboard_.size()) - pasted; left > 0) {
        statusBar()->showMessage(Text(TextId::kPasteBlockCut).arg(left).arg(clipboard_.size()), 8000);
    }
}

void FrmMain::EditClear() {
    const int row = grid_->CurrentRow();
    if (row < 1) {
        return;
    }
    // Only the current channel is cleared, not the whole selection.
    ClearChannel(model_, grid_->Rows(), row);
    grid_->RowsChanged();
}

void FrmMain::HelpTopics() {
    // A missing help file is reported with its path instead of opening an empty window.
    if (!QFileInfo::exists(options_.helpFile)) {
        prompt_.Ask({kProductName, Text(TextId::kHelpFileMissing).arg(options_.helpFile),
                     PromptIcon::kExclamation, PromptButtons::kOk, {}});
        return;
    }
    // An already open help window is reused, so repeated calls do not stack windows.
    auto* help = findChild<HelpWindow*>();
    if (help == nullptr) {
        help = new HelpWindow(this);
    }
    help->ShowTopic(options_.helpFile);
}

void FrmMain::ShowAbout() {
    AboutDialog about(model_.languageIndex, this);
    about.exec();
}

void FrmMain::SetButtonsVisible(bool visible) {
    // The check mark is set here too, so calls that do not come from the menu keep it in step.
    Command(CommandId::kViewButtons)->setChecked(visible);
    container_->SetButtonsVisible(visible);
}

void FrmMain::SetStatusVisible(bool visible) {
    Command(CommandId::kViewStatus)->setChecked(visible);
    container_->SetStatusVisible(visible);
}

bool FrmMain::RefuseSecondTransfer() {
    // A live controller is what marks a running transfer.
    if (controller_ == nullptr) {
        return false;
    }
    prompt_.Ask({kProductName, Text(TextId::kTransferRunning), PromptIcon::kInformation,
                 PromptButtons::kOk, {}});
    return true;
}

bool FrmMain::TransferRead() {
    if (RefuseSecondTransfer()) {
        return false;
    }
    if (prompt_.Ask({kProductName, Text(TextId::kReadDataFromRadio) + QLatin1Char('\n') + Text(TextId::kContinueQuestion),
                     PromptIcon::kQuestion, PromptButtons::kOkCancel, {}}) != PromptAnswer::kOk) {
        return false;
    }
    return StartTransfer(TransferKind::kRead);
}

bool FrmMain::TransferWrite() {
    if (RefuseSecondTransfer()) {
        return false;
    }
    // The review of what a write will change is offered only after a read in this session, since
    // it compares with the last read image.
    if (lastRead_ && !ReviewWrite()) {
        return false;
    }
    if (prompt_.Ask({kProductName, Text(TextId::kWriteDataToRadioSentence) + QLatin1Char('\n') + Text(TextId::kContinueQuestion),
                     PromptIcon::kQuestion, PromptButtons::kOkCancel, {}}) != PromptAnswer::kOk) {
        return false;
    }
    return StartTransfer(TransferKind::kWrite);
}

// A write keeps a copy of the image being sent for the later check. A check reads into a fresh
// model in readBack_, so the edited image is not overwritten, and its log is added after the log
// already shown. A read goes straight into model_.
bool FrmMain::StartTransfer(TransferKind kind) {
    transferKind_ = kind;
    transferNotes_.clear();
    logBefore_.clear();
    RadioModel* model = &model_;
    if (kind == TransferKind::kWrite) {
        written_ = model_.radioImage;
    } else if (kind == TransferKind::kVerify) {
        logBefore_ = txtStatus_->toPlainText();
        if (!logBefore_.isEmpty() && !logBefore_.endsWith(QLatin1Char('\n'))) {
            logBefore_ += QLatin1Char('\n');
        }
        readBack_ = DefaultModel();
        readBack_.languageIndex = model_.languageIndex;
        model = &readBack_;
    }
    try {
        // Until the controller takes the port as its child, the unique_ptr deletes it if building
        // the controller throws.
        auto port = std::make_unique<QtSerialPort>(portMenu_->DeviceFor(LinkKind::kClone));
        controller_ = new LinkController(*model, *port, LinkKind::kClone, this);
        port.release()->setParent(controller_);  // the port goes with its link
        connect(controller_, &LinkController::statusLogChanged, this, [this](const QString& log) {
            txtStatus_->setPlainText(logBefore_ + log);
            txtStatus_->moveCursor(QTextCursor::End);
        });
        connect(controller_, &LinkController::statusPanelChanged, comStatus_, &QLabel::setText);
        connect(controller_, &LinkController::progressChanged, progress_, &QProgressBar::setValue);
        connect(controller_, &LinkController::questionAsked, this, [this](LinkQuestion, const QString& question) {
            const PromptAnswer answer = prompt_.Ask({kProductName, question, PromptIcon::kCritical,
                                                     PromptButtons::kRetryCancel, {}});
            // Retry lets the link go on; any other answer cancels it.
            controller_->answer(answer == PromptAnswer::kRetry ? LinkAnswer::kProceed
                                                               : LinkAnswer::kCancel);
        });
        connect(controller_, &LinkController::messageShown, this, [this](const QString& text, MessageIcon icon) {
            const bool exclamation = icon == MessageIcon::kExclamation;
            if (transferKind_ == TransferKind::kVerify && !exclamation) {
                return;  // the check reports its own result
            }
            prompt_.Ask({kProductName, text, exclamation ? PromptIcon::kExclamation : PromptIcon::kNone,
                         PromptButtons::kOk, {}});
        });
        // Only a read brings an image back to show: it is kept and backed up, and the band limits
        // and rows are decoded from it.
        if (kind == TransferKind::kRead) {
            connect(controller_, &LinkController::readCompleted, this, [this] {
                KeepReadImage();
                LoadBandLimits(model_);
                RefreshAllChannels();
                RefreshTitle();
            });
        }
        // Every transfer ends in transferEnded, however it ended.
        connect(controller_, &LinkController::finished, this, &FrmMain::transferEnded);
        LockForTransfer(true);
        if (kind == TransferKind::kWrite) {
            controller_->startWrite();
        } else {
            controller_->startRead();
        }
        RefreshTitle();
    } catch (const std::exception&) {
        prompt_.Ask({kProductName, Text(TextId::kCannotOpenPort), PromptIcon::kCritical,
                     PromptButtons::kOk, {}});
        endTransfer();
        return false;
    }
    return true;
}

void FrmMain::LockForTransfer(bool locked) {
    // While the radio's data is on the way, nothing may change the image or start another
    // transfer; Exit stays, and closing ends the transfer first.
    static constexpr std::array kLocked{
        CommandId::kFileNew,       CommandId::kFileOpen,      CommandId::kFileSave,
        CommandId::kFileImportCsv, CommandId::kFileExportCsv, CommandId::kEditSetForSelected,
        CommandId::kFileSaveAs,    CommandId::kEditCopy,      CommandId::kEditPaste,
        CommandId::kEditClear,     CommandId::kChannelUp,     CommandId::kChannelDown,
        CommandId::kChannelInsert, CommandId::kChannelDelete, CommandId::kChannelClear,
        CommandId::kTransferRead,  CommandId::kTransferWrite, CommandId::kEditUndo,
        CommandId::kEditRedo,      CommandId::kFilePrint,     CommandId::kViewAlternateGui,
    };
    if (locked == transferLocked_) {
        return;  // a write's read-back check runs under the write's lock
    }
    transferLocked_ = locked;
    // The settings dialogs change the image too: the whole Program menu waits.
    if (QMenu* program = menus_[static_cast<std::size_t>(MenuId::kProgram)]) {
        program->menuAction()->setEnabled(!locked);
    }
    // Only the commands enabled now are noted, so unlocking gives back exactly those: Paste stays
    // disabled if it was before the transfer.
    if (locked) {
        grid_->CommitOpenEditor();
        enabledBeforeLock_.clear();
        for (const CommandId id : kLocked) {
            if (Command(id)->isEnabled()) {
                enabledBeforeLock_.push_back(id);
            }
            Command(id)->setEnabled(false);
        }
    } else {
        for (const CommandId id : enabledBeforeLock_) {
            Command(id)->setEnabled(true);
        }
        enabledBeforeLock_.clear();
    }
    // The strip's buttons are set from the lock alone, not from their state before it.
    for (const CommandId id : kLocked) {
        if (QPushButton* button = StripButton(id)) {
            button->setEnabled(!locked);
        }
    }
    // The grid stays disabled after unlocking while the panel is shown.
    grid_->setEnabled(!locked && !PanelShown());
    if (picGui_ != nullptr) {
        picGui_->setEnabled(!locked);  // the panel, its Close included, waits as the grid does
    }
    // The progress bar restarts at 0 and is shown only while locked.
    progress_->setValue(0);
    progress_->setVisible(locked);
    RefreshHistoryCommands();
}

bool FrmMain::ReviewWrite() {
    constexpr std::size_t kShownLines = 20;
    // radio stands for what the radio now holds: the last read image, with its own band limits.
    RadioModel radio = model_;
    radio.radioImage = *lastRead_;
    LoadBandLimits(radio);
    // What the radio will hold: the image with the write's adjustments, and the radio's own
    // band limits, which a write never sends.
    RadioModel sent = model_;
    AdjustImageForWrite(sent.radioImage);
    for (const int record : {kBandLimitBlockRecord, kBandLimitBlockRecord + 1}) {
        sent.radioImage.SetRecord(record, radio.radioImage.Record(record));
    }
    QStringList lines;
    // The changes are listed from the radio's data to what will be sent.
    for (const std::string& line : ImageChanges(radio, sent)) {
        lines << ToQString(line);
    }
    const std::uint8_t language = model_.languageIndex;
    if (lines.isEmpty()) {
        // When no listed field differs but the bytes do, the first differing address is given as
        // three upper-case hex digits, so address 0x1a shows as "01A".
        if (const auto address = FirstWriteDifference(sent.radioImage, radio.radioImage)) {
            lines << Catalogue(TextId::kOtherDataChanges, language)
                         .arg(QString::number(*address, 16).toUpper().rightJustified(3, u'0'));
        }
    }
    // At most 20 lines are shown: 25 changes show 20, a note of 5 more, and all 25 in the details;
    // the details stay empty when everything fits. Only OK allows the write.
    QString text;
    QString details;
    if (lines.isEmpty()) {
        text = Catalogue(TextId::kRadioHoldsImage, language);
    } else {
        text = Catalogue(TextId::kWriteChangesRadio, language) + QLatin1Char('\n') +
               lines.mid(0, kShownLines).join(QLatin1Char('\n'));
        if (static_cast<std::size_t>(lines.size()) > kShownLines) {
            text += QLatin1Char('\n') + Catalogue(TextId::kMoreChanges, language)
                                              .arg(lines.size() - static_cast<qsizetype>(kShownLines));
            details = lines.join(QLatin1Char('\n'));
        }
    }
    return prompt_.AskWithDetails({kProductName, text, PromptIcon::kQuestion,
                                   PromptButtons::kOkCancel, {}},
                                  Catalogue(TextId::kMenuWrite, language),
                                  details) == PromptAnswer::kOk;
}

void FrmMain::KeepReadImage() {
    // The read image becomes the base for the next write's review, and the backup's path or its
    // failure goes into the notes shown when the transfer ends.
    lastRead_ = model_.radioImage;
    const platform::SavedBackup backup = platform::SaveReadBackup(model_);
    transferNotes_ << (backup.path.isEmpty()
                           ? Catalogue(TextId::kBackupNotSaved, model_.languageIndex).arg(backup.error)
                           : Catalogue(TextId::kBackupSaved, model_.languageIndex).arg(backup.path));
}

void FrmMain::transferEnded(LinkOutcome outcome) {
    const bool completed = outcome == LinkOutcome::kCompleted;
    // A completed write with checking on drops the write's controller and starts the read-back at
    // once, without endTransfer, so the lock stays on; LockForTransfer ignores the repeated lock.
    if (transferKind_ == TransferKind::kWrite && completed &&
        Command(CommandId::kTransferVerify)->isChecked()) {
        controller_->deleteLater();
        controller_ = nullptr;
        StartTransfer(TransferKind::kVerify);
        return;
    }
    if (transferKind_ == TransferKind::kVerify && completed) {
        // The check compares what was sent with what the radio gives back, naming the first
        // differing address in three-digit upper-case hex.
        if (const auto address = FirstWriteDifference(written_, readBack_.radioImage)) {
            const QString failure = Catalogue(TextId::kVerifyFailed, model_.languageIndex)
                                        .arg(QString::number(*address, 16).toUpper().rightJustified(3, u'0'));
            transferNotes_ << failure;
            prompt_.Ask({kProductName, failure, PromptIcon::kExclamation, PromptButtons::kOk, {}});
        } else {
            transferNotes_ << Catalogue(TextId::kVerified, model_.languageIndex);
        }
    }
    // The notes go after the log with a line break between, and the log scrolls to its end.
    if (!transferNotes_.isEmpty()) {
        QString log = txtStatus_->toPlainText();
        if (!log.isEmpty() && !log.endsWith(QLatin1Char('\n'))) {
            log += QLatin1Char('\n');
        }
        txtStatus_->setPlainText(log + transferNotes_.join(QLatin1Char('\n')));
        txtStatus_->moveCursor(QTextCursor::End);
        transferNotes_.clear();
    }
    endTransfer();
}

void FrmMain::endTransfer() {
    // deleteLater and not delete, since this may run inside one of the controller's own signals.
    if (controller_ != nullptr) {
        controller_->deleteLater();
        controller_ = nullptr;
    }
    // A read (even one that failed half-way) is one step.
    RecordChange({transferKind_ == TransferKind::kRead ? TextId::kMenuReadFromRadio
                                                       : TextId::kMenuWriteToRadio,
                  {}});
    LockForTransfer(false);
    // closeEvent waits for this signal before it closes the window.
    emit transferFinished();
}

void FrmMain::ProgramOptionalFeatures(bool showChannelCount) {
    FrmSet dialog(model_, this);
    dialog.exec();
    // Only some callers pass true; the grid then shows the channel rows the settings now allow.
    if (showChannelCount) {
        grid_->SetVisibleCHRows();
    }
}

void FrmMain::ProgramVfo() {
    FrmVFO dialog(model_, this);
    dialog.exec();
}

void FrmMain::ProgramDtmf() {
    FrmDTMF dialog(model_, this);
    dialog.exec();
}

void FrmMain::ProgramRadio() {
    FrmRadio dialog(model_, prompt_, this);
    dialog.exec();
}

void FrmMain::ProgramEmbeddedMessage() {
    FrmEmbMsg dialog(model_, prompt_, this);
    dialog.exec();
    // The channels are decoded again only when the dialog stored something.
    if (dialog.Stored()) {
        RefreshAllChannels();  // the band limits may have changed
    }
}

void FrmMain::SetVerifyAfterWrite(bool on) {
    Command(CommandId::kTransferVerify)->setChecked(on);
    // The preference is written only when writePreferences is set; the check mark changes either
    // way.
    if (options_.writePreferences) {
        platform::WriteVerifyAfterWrite(on);
    }
}

void FrmMain::FilePrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Text(TextId::kPrintOutList));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(Text(TextId::kPrintOutList));
    bool failed = false;
    // The preview may paint several times; once one pass fails, failed stays true, and the message
    // comes after the preview closes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &failed](QPrinter* target) { failed = !PrintList(*target) || failed; });
    preview.exec();
    if (failed) {
        prompt_.Ask({kProductName, Text(TextId::kPrintFailed), PromptIcon::kExclamation,
                     PromptButtons::kOk, {}});
    }
}

bool FrmMain::PrintList(QPagedPaintDevice& device) const {
    // The print shows the file name without its folder, the current time and only the columns
    // chosen as visible.
    const PrintedList list{FileNameOf(ToQString(model_.currentFileName)),
                           QDateTime::currentDateTime(), columnVisible_};
    return PrintChannelList(model_, list, device);
}

void FrmMain::OpenBackupFolder() {
    const QString folder = platform::BackupFolder();
    // The folder is created first, so opening it does not fail before the first backup.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void FrmMain::ProgramAdvanced() {
    if (controller_ != nullptr) {
        return;  // the port is busy with a transfer
    }
    {
        FrmLogin login(prompt_, model_.languageIndex, this);
        if (login.exec() != QDialog::Accepted) {
            return;
        }
    }
    FrmAdv service(model_, prompt_, [this] { return portMenu_->DeviceFor(LinkKind::kTuning); }, this);
    service.exec();
    RefreshAllChannels();  // the band limits may have changed
}

void FrmMain::ChooseVisibleColumns() {
    SelColumnsDialog dialog(columnVisible_, model_.languageIndex, this);
    // The current visibility is applied again even after Cancel.
    if (dialog.exec() == QDialog::Accepted) {
        columnVisible_ = dialog.Result();
    }
    ApplyColumnVisibility(columnVisible_);
}

void FrmMain::ApplyColumnVisibility(const ColumnVisibility& visible) {
    columnVisible_ = visible;
    for (int c = 1; c < kGridColumnCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // A hidden column gets width 0 and a shown one its starting width in twips; column 0 is
        // never touched.
        grid_->SetColumnWidthTwips(c, visible[i] ? kChannelColumns[i].startWidth : 0);
    }
    FitHeaderCaptions();
}

void FrmMain::SetSingleClickEdit(bool on) {
    Command(CommandId::kSetupSingleClick)->setChecked(on);
    grid_->SetSingleClickEdit(on);
}

void FrmMain::SetManual(bool on) {
    Command(CommandId::kSetupManual)->setChecked(on);
    constexpr int kManualByte = 1;
    constexpr int kManualBit = 4;
    // Sets or clears the single manual bit in the more-options record; the grid is not decoded
    // again.
    WriteImageBits(model_.radioImage, kMoreOptionsRecord, kManualByte, kManualBit, 1, on ? 1 : 0);
}

void FrmMain::SetAlternateGui(bool on) {
    Command(CommandId::kViewAlternateGui)->setChecked(on);
    // The action's check mark is set first, so it is right even when the panel already is in the
    // state asked for.
    if (on == PanelShown()) {
        return;
    }
    // The grid's commands cannot act behind the panel: the Edit menu, the toolbar's Copy to
    // Delete and the grid itself rest while it is shown.
    menus_[static_cast<std::size_t>(MenuId::kEdit)]->menuAction()->setEnabled(!on);
    // These commands are enabled again when the panel closes; Paste is then corrected from the
    // clipboard just below.
    for (const CommandId id : {CommandId::kEditCopy, CommandId::kEditPaste, CommandId::kEditClear,
                               CommandId::kChannelUp, CommandId::kChannelDown, CommandId::kChannelInsert,
                               CommandId::kChannelDelete}) {
        Command(id)->setEnabled(!on);
    }
    grid_->setEnabled(!on);
    if (on) {
        // The panel opens on the grid's current channel, or channel 1 when no channel row is
        // current.
        AlternateGui()->SetChannel(std::max(grid_->CurrentRow(), 1));
        picGui_->show();
        picGui_->raise();
        picGui_->ChannelBox()->setFocus();
    } else {
        picGui_->hide();
        SetPasteEnabled(!clipboard_.empty());
        grid_->setFocus();
    }
}

void FrmMain::ShowMemoryMap() {
    // Asked for again while a memory map is open, the open one is rejected instead.
    if (memoryMap_ != nullptr) {
        memoryMap_->reject();
        return;
    }
    if (transferLocked_) {
        return;  // the image is on its way to or from the radio
    }
    FrmMemoryMap dialog(model_.radioImage, model_.languageIndex, this);
    memoryMap_ = &dialog;
    // Only an accepted map replaces the image; the caller then records it as one undo step.
    if (dialog.exec() == QDialog::Accepted) {
        // The channel grid keeps its texts until the next full decode; whether the image is
        // modified follows from the image itself.
        model_.radioImage = dialog.Image();
    }
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The toolbar itself and each of its buttons are watched, as set up in CreateToolBar.
    const bool onToolBar = watched == tlbActions_ || watched->parent() == tlbActions_;
    if (onToolBar && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
        // A right click with Ctrl, Shift and Alt all held (other modifiers may be held too) opens
        // the memory map and is consumed; every other event passes on.
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & all) == all) {
            grid_->CommitOpenEditor();
            emit memoryMapRequested();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // A cell still being typed is stored first, so the save question sees the image with that
    // edit.
    grid_->CommitOpenEditor();
    // A running transfer ends first (the radio gets its end byte), so that its messages do
    // not come on top of the save question; the window then closes as usual.
    if (controller_ != nullptr && (closePending_ || !controller_->RequestClose())) {
        if (!closePending_) {
            closePending_ = true;
            connect(
                this, &FrmMain::transferFinished, this,
                [this] {
                    closePending_ = false;
                    close();
                },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        }
        event->ignore();
        return;
    }
    if (IsImageModified(model_)) {
        const PromptAnswer answer =
            prompt_.Ask({kProductName, Text(TextId::kFileNotSavedSaveNow), PromptIcon::kExclamation,
                         PromptButtons::kYesNoCancel, {}});
        // A save that did not happen (cancelled or failed) keeps the window open, so the
        // edits are not lost.
        if (answer == PromptAnswer::kCancel || (answer == PromptAnswer::kYes && !FileSave())) {
            event->ignore();
            return;
        }
    }
    if (options_.writePreferences) {
        platform::WriteLanguagePreference(model_.languageIndex);
        const PaneLayout& panes = container_->Layout();
        // A hidden strip or status pane is stored with size 0.
        platform::WriteWindowLayout({saveGeometry(), saveState(),
                                     panes.ButtonsVisible() ? panes.Splitter0Left() : 0,
                                     panes.StatusVisible() ? panes.StatusHeight() : 0});
    }
    event->accept();
}

}  // namespace rqm47::ui
