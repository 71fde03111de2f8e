#pragma once

#include <QKeyCombination>
#include <QStyle>
#include <array>
#include <cstddef>
#include <optional>

#include "model/catalogue.h"

namespace rqm47::ui {

class FrmMain;

// The commands of the main window; the count closes the list.
enum class CommandId {
    kFileNew,
    kFileOpen,
    kFileSave,
    kFileSaveAs,
    kFileImportCsv,
    kFileExportCsv,
    kFilePrint,
    kFileExit,
    kEditUndo,
    kEditRedo,
    kEditCopy,
    kEditPaste,
    kEditClear,
    kEditSetForSelected,
    kChannelUp,
    kChannelDown,
    kChannelInsert,
    kChannelDelete,
    kChannelClear,
    kProgramOptionalFeatures,
    kProgramVfo,
    kProgramDtmf,
    kProgramOptionalSign,
    kProgramAdvanced,
    kProgramRadio,
    kProgramEmbeddedMessage,
    kTransferRead,
    kTransferWrite,
    kTransferVerify,
    kTransferBackups,
    kSetupSingleClick,
    kSetupManual,
    kLanguageEnglish,
    kLanguageChinese,
    kViewStatus,
    kViewButtons,
    kViewColumns,
    kViewAlternateGui,
    kHelpTopics,
    kHelpAbout,
    kCount
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(CommandId::kCount);

// The menus of the menu bar in order, with their submenus; the count closes the list. A menu
// that no command names is left out of the menu bar.
enum class MenuId {
    kNone,
    kFile,
    kEdit,
    kProgram,
    kTransfer,
    kSetup,
    kSetupPort,
    kSetupLanguage,
    kView,
    kHelp,
    kCount
};
inline constexpr std::size_t kMenuCount = static_cast<std::size_t>(MenuId::kCount);

struct MenuDefinition {
    MenuId id = MenuId::kNone;
    const char* objectName = nullptr;
    TextId title{};
    MenuId parent = MenuId::kNone;  // a submenu's menu; it follows that menu's own items
    bool separatorBefore = false;
};

// A check mark: none, or the state the item starts with.
enum class Check { kNone, kOn, kOff };

// Where the window draws a picture itself (the style has none that fits).
inline constexpr QStyle::StandardPixmap kDrawnIcon = QStyle::SP_CustomBase;

// One command: the action the window creates for it (named `objectName`, captioned `text`), the
// menu it sits in, its place on the toolbar and on the channel-button strip, and what it runs.
// The window runs every command through RunCommand, so `run` never commits the grid's editor
// or catches errors itself, and a change it makes to the image becomes one undo step.
struct CommandDefinition {
    CommandId id = CommandId::kCount;
    const char* objectName = nullptr;
    TextId text{};                          // the menu item's or the strip button's caption
    QKeyCombination shortcut = {};          // Qt::Key_unknown: none
    QKeyCombination otherShortcut = {};     // a second key for the same command, if any
    MenuId menu = MenuId::kNone;            // kNone: in no menu
    bool separatorBefore = false;           // in its menu
    bool visible = true;                    // in its menu
    Check check = Check::kNone;
    int toolBarGroup = 0;                   // 0: not on the toolbar; a new group starts after a bar
    std::optional<TextId> toolTip = std::nullopt;  // on the toolbar; the caption when none
    std::optional<QStyle::StandardPixmap> icon = std::nullopt;  // on the toolbar
    bool onStrip = false;                   // a button of the channel-button strip
    // What Edit -> Undo calls the change the command makes to the image; the caption when none.
    std::optional<TextId> changeName = std::nullopt;
    void (*run)(FrmMain& window, bool checked) = nullptr;
};

// Every command in menu order: the menus take their items in this order, and the toolbar and
// the strip take theirs in this order too.
const std::array<CommandDefinition, kCommandCount>& Commands();
const CommandDefinition& CommandOf(CommandId id);

// The menus of the menu bar in order.
const std::array<MenuDefinition, kMenuCount - 1>& Menus();

}  // namespace rqm47::ui
