#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/channel_edit.h"
#include "model/radio_model.h"
#include "transfer/clone_transfer.h"
#include "ui/main/image_change_command.h"
#include "ui/main/main_commands.h"
#include "ui/main/sel_columns_dialog.h"

class QAction;
class QPagedPaintDevice;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTranslator;
class QUndoStack;

namespace rqm47 {
class LinkController;
}  // namespace rqm47

namespace rqm47::ui {

class ChannelGrid;
class FrmMemoryMap;
class PicGui;
class MainContainer;
class PortMenu;
class Prompt;

// Where the main window finds what lies outside it.
struct FrmMainOptions {
    QString helpFile;           // the user guide's general topic
    bool probePorts = true;     // probe COM1-COM4 at start-up
    QStringList probeDevices;   // devices probed in place of the standard ones (tests)
    bool writePreferences = true;
    bool service = false;       // started with --service: Program -> Advanced is shown
    // Called once start-up reaches the first widget that shows text: the program may still be
    // loading the font configuration on another thread until then.
    std::function<void()> awaitFonts;
};

// The main window: owns the model for the whole run, the channel grid, the menus, the
// toolbar and the status panes, and runs the file, edit, transfer and view commands.
class FrmMain : public QMainWindow {
    Q_OBJECT

public:
    FrmMain(Prompt& prompt, FrmMainOptions options, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Runs the start-up steps in their order; an error shows its description and skips the
    // rest. `file` (if any) is then opened as Open would.
    bool Start(const QString& file = {});

    RadioModel& Model() { return model_; }
    ChannelGrid* Grid() const { return grid_; }
    QPlainTextEdit* StatusLog() const { return txtStatus_; }
    QLabel* ComStatus() const { return comStatus_; }
    // The status bar's progress bar: shown only while a transfer runs.
    QProgressBar* TransferProgress() const { return progress_; }
    MainContainer* Container() const { return container_; }
    // The action of a command (its menu item and toolbar button), and its strip button
    // (nullptr for a command that has none).
    QAction* Command(CommandId id) const { return actions_[static_cast<std::size_t>(id)]; }
    QPushButton* StripButton(CommandId id) const { return stripButtons_[static_cast<std::size_t>(id)]; }
    bool HasClipboard() const { return !clipboard_.empty(); }
    // The changes Edit -> Undo and Redo walk through.
    QUndoStack* History() const { return history_; }

    // Runs a command as its menu item, toolbar button, strip button or key does: commits an
    // open grid edit first and reports a failure in a message box instead of ending the program.
    // Whatever the command changed in the image becomes one undo step.
    void RunCommand(CommandId id, bool checked = false);
    // Makes the image's changes since the last step one undo step called `name`; nothing when
    // the image is as it was. A read from the radio records itself when it ends.
    void RecordChange(const ChangeName& name);
    // Runs `body` and reports an exception that leaves it in a message box; false when it did.
    bool RunGuarded(const std::function<void()>& body);

    // Re-captions every language-dependent text of the window.
    void ApplyLanguage();
    // Sets the window title from the current file name.
    void RefreshTitle();
    // Decodes every channel of the image into the grid.
    void RefreshAllChannels();

    // The commands (main_commands.cpp says which item, button or key runs each).
    void FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();
    bool OpenFile(const QString& path);
    // File -> Import CSV: a channel list chosen, its report shown with Apply and Cancel, and the
    // channels written on Apply (one undo step). False when nothing was imported.
    bool FileImportCsv();
    // File -> Export CSV: the channels in use written as a channel list by the save rules.
    bool FileExportCsv();
    // File -> Print: the channel list and the settings in a print preview, printed (or saved
    // as PDF) from there; PrintList paints the same pages onto any printer or PDF writer.
    void FilePrint();
    bool PrintList(QPagedPaintDevice& device) const;
    void SetLanguage(std::uint8_t languageIndex);
    // The channel buttons act on the grid's current channel and select it afterwards.
    void ChannelMoveUp();
    void ChannelMoveDown();
    // Asks before channel 128 is lost.
    void ChannelInsert();
    void ChannelDelete();
    void ChannelClear();
    void EditCopy();
    void EditPaste();
    void EditClear();
    // Edit -> Undo / Redo: the image as it was before / after the change they name.
    void EditUndo();
    // Edit -> Set for Selected Channels: one field (TX power, Scan Add, W/N, PTT ID, signal
    // code, Decode or Encode) set in every selected channel in use, as a cell edit of each
    // would, in one undo step.
    void EditSetForSelected();
    // Sets `value` in `column` of each channel of `channels` that is in use, by the rules of a
    // cell edit; the count of channels changed.
    int SetForChannels(const std::vector<int>& channels, GridColumn column, const QString& value);
    void EditRedo();
    void HelpTopics();
    // Transfer -> Read from Radio / Write to Radio: confirm, then run the transfer on the
    // chosen port. Returns false when the user declined.
    bool TransferRead();
    bool TransferWrite();
    bool TransferRunning() const { return controller_ != nullptr; }
    // Transfer -> Open Backup Folder: the folder that keeps every completed read.
    void OpenBackupFolder();
    // Transfer -> Verify After Write: read the radio again after a write and compare.
    void SetVerifyAfterWrite(bool on);
    // The image of the last completed read since start, as the radio sent it.
    const std::optional<RadioImage>& LastReadImage() const { return lastRead_; }
    // Setup -> Communication Port, which knows the device the next transfer opens.
    PortMenu* Ports() const { return portMenu_; }
    void ShowAbout();
    void SetButtonsVisible(bool visible);
    void SetStatusVisible(bool visible);
    // Program -> Optional Features (then the grid shows the channel count it set, when
    // `showChannelCount`), VFO, DTMF, RADIO (the FM presets) and Embedded Message: each dialog
    // writes the image only when closed with its Close or OK.
    void ProgramOptionalFeatures(bool showChannelCount);
    void ProgramVfo();
    void ProgramDtmf();
    void ProgramRadio();
    void ProgramEmbeddedMessage();
    // Program -> Advanced (shown with --service): the login, then the service window.
    void ProgramAdvanced();
    // View -> Visible Columns: the dialog, then every column at its start-up width or hidden.
    void ChooseVisibleColumns();
    void ApplyColumnVisibility(const ColumnVisibility& visible);
    const ColumnVisibility& ColumnVisible() const { return columnVisible_; }
    // Setup -> Single-Click Edit: a click (or else a double click) opens a cell's editor.
    void SetSingleClickEdit(bool on);
    // Setup -> Manual: its check mark and bit 4 of record 0x83 byte 1 go together.
    void SetManual(bool on);
    // The memory map editor (the toolbar gesture): a modal hex grid of the whole image on a
    // copy; OK stores the copy, Cancel drops it. While it is shown the gesture closes it.
    void ShowMemoryMap();
    // View -> Use Alternate GUI: the form view of the current channel over the grid. While it
    // is shown the Edit menu and the toolbar's channel buttons are disabled.
    void SetAlternateGui(bool on);
    // The alternate channel panel, built on first use.
    PicGui* AlternateGui();

signals:
    // A transfer ended (its controller is gone by then).
    void transferFinished();
    // Ctrl+Shift+Alt with a right click on the toolbar: the memory map editor's gesture.
    void memoryMapRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The link finished: a write may go on to its read-back check, notes reach the log.
    void transferEnded(LinkOutcome outcome);
    // The transfer ended: the controller and its port go.
    void endTransfer();

private:
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateCentralWidgets();
    void CreateStatusBar();
    void InitialiseLayout();
    // Puts back an image from the history: bands, grid and the current cell follow it.
    void RestoreImage(const RadioImage& image);
    // Forgets every step: the image as it is now is where the history starts (New, Open).
    void ClearHistory();
    // Undo and Redo say which change they take back or make again, and are enabled only when
    // there is one and no transfer runs.
    void RefreshHistoryCommands();
    QString ChangeText(const ChangeName& name) const;
    void PushChange(const ChangeName& name);
    // A failure inside a command, with what the program knows of it.
    void ReportFailure(const QString& what);
    bool StoreTo(const QString& path);
    void SetPasteEnabled(bool enabled);
    bool PanelShown() const;
    // After a channel command: the grid shows the rows afresh with `selected` highlighted.
    void ChannelChanged(int selected);
    enum class TransferKind { kRead, kWrite, kVerify };
    bool StartTransfer(TransferKind kind);
    // The changes a write would make to the radio last read, with Write and Cancel; true to
    // go on.
    bool ReviewWrite();
    // A read has completed: keep its image and a backup of it.
    void KeepReadImage();
    // Says that a transfer is running when one is; true then.
    bool RefuseSecondTransfer();
    // Disables (or enables again) the grid and every command that changes the image or
    // starts a transfer, and shows (or hides) the progress bar. Locking twice is locking once.
    void LockForTransfer(bool locked);
    // Widens every visible column that is narrower than its caption.
    void FitHeaderCaptions();
    // Installs Qt's own Chinese texts, or removes them for English.
    void ApplyQtTranslation(bool chinese);
    // "Frequency is out of range.", once for each of `count` clamped frequencies.
    void ReportOutOfRange(int count);
    QString Text(TextId id) const;

    Prompt& prompt_;
    FrmMainOptions options_;
    RadioModel model_;
    std::vector<ChannelClipboard> clipboard_;  // the copied block, in channel order
    QUndoStack* history_ = nullptr;
    bool settingMany_ = false;  // a bulk edit runs: its cells make one step
    RadioImage recorded_;  // the image as the last undo step left it
    ColumnVisibility columnVisible_{};

    ChannelGrid* grid_ = nullptr;
    QPlainTextEdit* txtStatus_ = nullptr;
    QWidget* picButtons_ = nullptr;
    std::array<QAction*, kCommandCount> actions_{};
    std::array<QPushButton*, kCommandCount> stripButtons_{};
    MainContainer* container_ = nullptr;
    QToolBar* tlbActions_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* comStatus_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<CommandId> enabledBeforeLock_;
    bool closePending_ = false;
    bool transferLocked_ = false;
    bool probePending_ = false;  // the port probe starts once the window has been painted
    QTranslator* qtTranslator_ = nullptr;

    std::array<QMenu*, kMenuCount> menus_{};
    PortMenu* portMenu_ = nullptr;
    LinkController* controller_ = nullptr;
    TransferKind transferKind_ = TransferKind::kRead;
    QString logBefore_;          // the write's log, shown above its read-back's
    QStringList transferNotes_;  // lines added to the status log when the transfer ends
    std::optional<RadioImage> lastRead_;
    RadioImage written_;         // what the last write sent, before its adjustments
    RadioModel readBack_;        // the radio as the read-back check found it
    QPointer<FrmMemoryMap> memoryMap_;
    PicGui* picGui_ = nullptr;
};

}  // namespace rqm47::ui
