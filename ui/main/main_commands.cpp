/*
 * Holds the main window's menu and command tables as constexpr arrays and hands them out through
 * Commands, CommandOf and Menus. The menu table leaves out MenuId::kNone and lists the menu bar in
 * order; the port and language rows name Setup as their parent, which makes them its submenus.
 * Each command row gives its action's object name, caption, shortcuts, menu placement, toolbar
 * group and icon, strip placement and undo name. It also holds a captureless function that calls
 * one FrmMain method, passing the checked state to rows that carry a check. A compile-time test
 * keeps each row at the index of its id, so CommandOf can index the array without searching.
 */
#include "ui/main/main_commands.h"

#include <QWidget>

#include "ui/main/frm_main.h"

namespace rqm47::ui {
namespace {

// Toolbar groups, each after a bar.
constexpr int kFileGroup = 1;
// Each nonzero number is one toolbar group, and a bar separates consecutive groups. This group
// takes Copy, Paste and Clear; Undo, Redo and Set for Selected carry no group, so they stay in the
// menu only.
constexpr int kEditGroup = 2;
// Up, Down, Insert and Delete of the channel strip. The strip's Clear has no group, so it shows
// only on the strip.
constexpr int kChannelGroup = 3;
// Read and Write; Verify after Write and the backup folder stay in the Transfer menu only.
constexpr int kTransferGroup = 4;
// About alone; Help Topics is reached through its menu item and F1.
constexpr int kHelpGroup = 5;

// clang-format off
constexpr std::array<MenuDefinition, kMenuCount - 1> kMenus{{
    {MenuId::kFile, "mnuFile", TextId::kMenuFile},
    {MenuId::kEdit, "mnuEdit", TextId::kMenuEdit},
    {MenuId::kProgram, "mnuProgram", TextId::kMenuProgram},
    {MenuId::kTransfer, "mnuTransfer", TextId::kMenuTransfer},
    {MenuId::kSetup, "mnuSet", TextId::kMenuSetup},
    {MenuId::kSetupPort, "mnuSet_COM", TextId::kMenuCommunicationPort, MenuId::kSetup, true},
    {MenuId::kSetupLanguage, "mnuSet_Lan", TextId::kMenuLanguageSetup, MenuId::kSetup},
    {MenuId::kView, "mnuView", TextId::kMenuView},
    {MenuId::kHelp, "mnuHelp", TextId::kMenuHelp},
}};

// Rows must follow CommandId's order exactly, so a new command needs its enumerator and its row at
// the same place. Fields left unnamed take CommandDefinition's defaults: no shortcut, no menu,
// visible, no check, off the toolbar and the strip, and no change name. kProgramOptionalSign
// shares the Optional Features caption and method but is hidden and passes false. Of the two
// language rows, each is checkable and starts off; which one ends up checked is up to SetLanguage.
constexpr std::array<CommandDefinition, kCommandCount> kCommands{{
    {.id = CommandId::kFileNew, .objectName = "mnuFile_New", .text = TextId::kMenuNew,
     .shortcut = Qt::CTRL | Qt::Key_N, .menu = MenuId::kFile,
     .toolBarGroup = kFileGroup, .toolTip = TextId::kNew, .icon = QStyle::SP_FileIcon,
     .run = [](FrmMain& w, bool) { w.FileNew(); }},
    {.id = CommandId::kFileOpen, .objectName = "mnuFile_Open", .text = TextId::kMenuOpen,
     .shortcut = Qt::CTRL | Qt::Key_O, .menu = MenuId::kFile,
     .toolBarGroup = kFileGroup, .toolTip = TextId::kOpen, .icon = QStyle::SP_DialogOpenButton,
     .run = [](FrmMain& w, bool) { w.FileOpen(); }},
    {.id = CommandId::kFileSave, .objectName = "mnuFile_Save", .text = TextId::kMenuSave,
     .shortcut = Qt::CTRL | Qt::Key_S, .menu = MenuId::kFile,
     .toolBarGroup = kFileGroup, .toolTip = TextId::kSave, .icon = QStyle::SP_DialogSaveButton,
     .run = [](FrmMain& w, bool) { w.FileSave(); }},
    {.id = CommandId::kFileSaveAs, .objectName = "mnuFile_SaveAs", .text = TextId::kMenuSaveAs,
     .shortcut = Qt::CTRL | Qt::Key_A, .menu = MenuId::kFile,
     .run = [](FrmMain& w, bool) { w.FileSaveAs(); }},
    {.id = CommandId::kFileImportCsv, .objectName = "mnuFile_ImportCsv", .text = TextId::kMenuImportCsv,
     .menu = MenuId::kFile, .separatorBefore = true,
     .run = [](FrmMain& w, bool) { w.FileImportCsv(); }},
    {.id = CommandId::kFileExportCsv, .objectName = "mnuFile_ExportCsv", .text = TextId::kMenuExportCsv,
     .menu = MenuId::kFile,
     .run = [](FrmMain& w, bool) { w.FileExportCsv(); }},
    {.id = CommandId::kFilePrint, .objectName = "mnuFile_Print", .text = TextId::kMenuPrint,
     .shortcut = Qt::CTRL | Qt::Key_P, .menu = MenuId::kFile, .separatorBefore = true,
     .toolBarGroup = kFileGroup, .toolTip = TextId::kPrint, .icon = kDrawnIcon,
     .run = [](FrmMain& w, bool) { w.FilePrint(); }},
    {.id = CommandId::kFileExit, .objectName = "mnuFile_Exit", .text = TextId::kMenuExit,
     .shortcut = Qt::CTRL | Qt::Key_X, .menu = MenuId::kFile, .separatorBefore = true,
     .run = [](FrmMain& w, bool) { w.close(); }},

    {.id = CommandId::kEditUndo, .objectName = "mnuEdit_Undo", .text = TextId::kMenuUndo,
     .shortcut = Qt::CTRL | Qt::Key_Z, .menu = MenuId::kEdit,
     .run = [](FrmMain& w, bool) { w.EditUndo(); }},
    {.id = CommandId::kEditRedo, .objectName = "mnuEdit_Redo", .text = TextId::kMenuRedo,
     .shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_Z, .otherShortcut = Qt::CTRL | Qt::Key_Y,
     .menu = MenuId::kEdit,
     .run = [](FrmMain& w, bool) { w.EditRedo(); }},
    {.id = CommandId::kEditCopy, .objectName = "mnuEdit_Copy", .text = TextId::kCopy,
     .shortcut = Qt::CTRL | Qt::Key_C, .menu = MenuId::kEdit, .separatorBefore = true,
     .toolBarGroup = kEditGroup, .icon = kDrawnIcon,
     .run = [](FrmMain& w, bool) { w.EditCopy(); }},
    {.id = CommandId::kEditPaste, .objectName = "mnuEdit_Paste", .text = TextId::kPaste,
     .shortcut = Qt::CTRL | Qt::Key_V, .menu = MenuId::kEdit,
     .toolBarGroup = kEditGroup, .icon = kDrawnIcon,
     .changeName = TextId::kPasteChannelChange,
     .run = [](FrmMain& w, bool) { w.EditPaste(); }},
    {.id = CommandId::kEditClear, .objectName = "mnuEdit_Clear", .text = TextId::kClear,
     .shortcut = Qt::CTRL | Qt::Key_D, .menu = MenuId::kEdit,
     .toolBarGroup = kEditGroup, .icon = QStyle::SP_DialogResetButton,
     .changeName = TextId::kClearChannelChange,
     .run = [](FrmMain& w, bool) { w.EditClear(); }},
    {.id = CommandId::kEditSetForSelected, .objectName = "mnuEdit_SetForSelected",
     .text = TextId::kMenuSetForSelected, .menu = MenuId::kEdit, .separatorBefore = true,
     .changeName = TextId::kSetForSelectedChange,
     .run = [](FrmMain& w, bool) { w.EditSetForSelected(); }},

    {.id = CommandId::kChannelUp, .objectName = "cmdMoveUp", .text = TextId::kChUp,
     .toolBarGroup = kChannelGroup, .icon = QStyle::SP_ArrowUp, .onStrip = true,
     .changeName = TextId::kMoveChannelChange,
     .run = [](FrmMain& w, bool) { w.ChannelMoveUp(); }},
    {.id = CommandId::kChannelDown, .objectName = "cmdMoveDown", .text = TextId::kChDown,
     .toolBarGroup = kChannelGroup, .icon = QStyle::SP_ArrowDown, .onStrip = true,
     .changeName = TextId::kMoveChannelChange,
     .run = [](FrmMain& w, bool) { w.ChannelMoveDown(); }},
    {.id = CommandId::kChannelInsert, .objectName = "cmdInsert", .text = TextId::kInsert,
     .toolBarGroup = kChannelGroup, .icon = kDrawnIcon, .onStrip = true,
     .changeName = TextId::kInsertChannelChange,
     .run = [](FrmMain& w, bool) { w.ChannelInsert(); }},
    {.id = CommandId::kChannelDelete, .objectName = "cmdDelete", .text = TextId::kDelete,
     .toolBarGroup = kChannelGroup, .icon = QStyle::SP_TrashIcon, .onStrip = true,
     .changeName = TextId::kDeleteChannelChange,
     .run = [](FrmMain& w, bool) { w.ChannelDelete(); }},
    {.id = CommandId::kChannelClear, .objectName = "cmdClear", .text = TextId::kChannelClear,
     .onStrip = true,
     .changeName = TextId::kClearChannelChange,
     .run = [](FrmMain& w, bool) { w.ChannelClear(); }},

    {.id = CommandId::kProgramOptionalFeatures, .objectName = "mnuProgram_Setting",
     .text = TextId::kMenuOptionalFeatures, .menu = MenuId::kProgram,
     .run = [](FrmMain& w, bool) { w.ProgramOptionalFeatures(true); }},
    {.id = CommandId::kProgramVfo, .objectName = "mnuProgram_VFO", .text = TextId::kMenuVfo,
     .menu = MenuId::kProgram,
     .run = [](FrmMain& w, bool) { w.ProgramVfo(); }},
    {.id = CommandId::kProgramDtmf, .objectName = "mnuProgram_DTMF", .text = TextId::kMenuDtmf,
     .menu = MenuId::kProgram,
     .run = [](FrmMain& w, bool) { w.ProgramDtmf(); }},
    {.id = CommandId::kProgramOptionalSign, .objectName = "mnuProgram_OPSign",
     .text = TextId::kMenuOptionalFeatures, .menu = MenuId::kProgram, .visible = false,
     .run = [](FrmMain& w, bool) { w.ProgramOptionalFeatures(false); }},
    // Shown only when the program was started with --service (FrmMain::Start).
    {.id = CommandId::kProgramAdvanced, .objectName = "mnuProgram_Advanced",
     .text = TextId::kMenuAdvanced, .menu = MenuId::kProgram, .visible = false,
     .run = [](FrmMain& w, bool) { w.ProgramAdvanced(); }},
    // Shown, unlike the other items of its kind: the radio has the broadcast receiver these
    // presets belong to.
    {.id = CommandId::kProgramRadio, .objectName = "mnuProgram_ANI", .text = TextId::kMenuRadio,
     .menu = MenuId::kProgram, .separatorBefore = true,
     .run = [](FrmMain& w, bool) { w.ProgramRadio(); }},
    {.id = CommandId::kProgramEmbeddedMessage, .objectName = "mnuProgram_EmbMsg",
     .text = TextId::kMenuEmbeddedMessage, .menu = MenuId::kProgram, .visible = false,
     .run = [](FrmMain& w, bool) { w.ProgramEmbeddedMessage(); }},

    {.id = CommandId::kTransferRead, .objectName = "mnuTransfer_Read", .text = TextId::kMenuReadFromRadio,
     .shortcut = Qt::CTRL | Qt::Key_R, .menu = MenuId::kTransfer,
     .toolBarGroup = kTransferGroup, .toolTip = TextId::kRead, .icon = kDrawnIcon,
     .run = [](FrmMain& w, bool) { w.TransferRead(); }},
    {.id = CommandId::kTransferWrite, .objectName = "mnuTransfer_Write", .text = TextId::kMenuWriteToRadio,
     .shortcut = Qt::CTRL | Qt::Key_W, .menu = MenuId::kTransfer,
     .toolBarGroup = kTransferGroup, .toolTip = TextId::kWrite, .icon = kDrawnIcon,
     .run = [](FrmMain& w, bool) { w.TransferWrite(); }},
    {.id = CommandId::kTransferVerify, .objectName = "mnuTransfer_Verify",
     .text = TextId::kMenuVerifyAfterWrite, .menu = MenuId::kTransfer, .separatorBefore = true,
     .check = Check::kOff,
     .run = [](FrmMain& w, bool on) { w.SetVerifyAfterWrite(on); }},
    {.id = CommandId::kTransferBackups, .objectName = "mnuTransfer_Backups",
     .text = TextId::kMenuOpenBackupFolder, .menu = MenuId::kTransfer,
     .run = [](FrmMain& w, bool) { w.OpenBackupFolder(); }},

    {.id = CommandId::kSetupSingleClick, .objectName = "mnuSet_SingleClick",
     .text = TextId::kMenuSingleClickEdit, .menu = MenuId::kSetup, .check = Check::kOn,
     .run = [](FrmMain& w, bool on) { w.SetSingleClickEdit(on); }},
    {.id = CommandId::kSetupManual, .objectName = "mnuSet_Manual", .text = TextId::kMenuManual,
     .menu = MenuId::kSetup, .visible = false, .check = Check::kOff,
     .run = [](FrmMain& w, bool on) { w.SetManual(on); }},
    {.id = CommandId::kLanguageEnglish, .objectName = "mnuSet_LanE", .text = TextId::kMenuEnglish,
     .menu = MenuId::kSetupLanguage, .check = Check::kOff,
     .run = [](FrmMain& w, bool) { w.SetLanguage(0); }},
    {.id = CommandId::kLanguageChinese, .objectName = "mnuSet_LanC", .text = TextId::kMenuChinese,
     .menu = MenuId::kSetupLanguage, .check = Check::kOff,
     .run = [](FrmMain& w, bool) { w.SetLanguage(1); }},

    {.id = CommandId::kViewStatus, .objectName = "mnuView_Status", .text = TextId::kMenuStatusWindow,
     .menu = MenuId::kView, .check = Check::kOn,
     .run = [](FrmMain& w, bool on) { w.SetStatusVisible(on); }},
    {.id = CommandId::kViewButtons, .objectName = "mnuView_Buttons", .text = TextId::kMenuButtons,
     .menu = MenuId::kView, .check = Check::kOn,
     .run = [](FrmMain& w, bool on) { w.SetButtonsVisible(on); }},
    {.id = CommandId::kViewColumns, .objectName = "mnuView_Columns", .text = TextId::kMenuVisibleColumns,
     .menu = MenuId::kView,
     .run = [](FrmMain& w, bool) { w.ChooseVisibleColumns(); }},
    // The Setup menu of the design hides this item; the View menu shows it.
    {.id = CommandId::kViewAlternateGui, .objectName = "mnuView_GUI", .text = TextId::kMenuUseAlternateGui,
     .menu = MenuId::kView, .separatorBefore = true, .check = Check::kOff,
     .run = [](FrmMain& w, bool on) { w.SetAlternateGui(on); }},

    {.id = CommandId::kHelpTopics, .objectName = "mnuHelp_Topics", .text = TextId::kMenuHelpTopics,
     .shortcut = QKeyCombination(Qt::Key_F1), .menu = MenuId::kHelp,
     .run = [](FrmMain& w, bool) { w.HelpTopics(); }},
    {.id = CommandId::kHelpAbout, .objectName = "mnuHelp_About", .text = TextId::kMenuAbout,
     .menu = MenuId::kHelp,
     .toolBarGroup = kHelpGroup, .toolTip = TextId::kAboutProgram, .icon = QStyle::SP_MessageBoxInformation,
     .run = [](FrmMain& w, bool) { w.ShowAbout(); }},
}};
// clang-format on

// Each command sits at its own index, so the table can be read by id.
constexpr bool InIdOrder() {
    // For example, row 1 must hold kFileOpen, whose value is 1. A row that is left out or moved
    // shifts those after it, and the first shifted row fails this test.
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        // A null run fails too, so every command has a function to call.
        if (static_cast<std::size_t>(kCommands[i].id) != i || kCommands[i].run == nullptr) {
            return false;
        }
    }
    return true;
}
// Evaluated while compiling, so a table out of order, or a row with no run, stops the build before
// CommandOf can return the wrong command.
static_assert(InIdOrder());

}  // namespace

// Callers walk this array in menu order; the toolbar and the strip take their items in the same
// order.
const std::array<CommandDefinition, kCommandCount>& Commands() { return kCommands; }

// Indexes by the id's value, which holds only because of the static_assert above. kCount lies past
// the end and must not be passed.
const CommandDefinition& CommandOf(CommandId id) { return kCommands[static_cast<std::size_t>(id)]; }

// kMenuCount - 1 rows, because kNone names no menu.
const std::array<MenuDefinition, kMenuCount - 1>& Menus() { return kMenus; }

}  // namespace rqm47::ui
