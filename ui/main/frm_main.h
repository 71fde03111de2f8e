#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "model/channel_edit.h"
#include "model/radio_model.h"
#include "ui/main/sel_columns_dialog.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

namespace rqm47 {
class CloneController;
class QtSerialPort;
}  // namespace rqm47

namespace rqm47::ui {

class ChannelGrid;
class MainContainer;
class PortMenu;
class Prompt;

// Where the main window finds what lies outside it.
struct FrmMainOptions {
    QString helpFile;           // the user guide's general topic
    bool probePorts = true;     // probe COM1-COM4 at start-up
    QStringList probeDevices;   // devices probed in place of the standard ones (tests)
    bool writePreferences = true;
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
    QAction* Action(const QString& objectName) const;
    MainContainer* Container() const { return container_; }
    QPushButton* CmdButton(int index) const { return cmdButtons_[static_cast<std::size_t>(index)]; }
    bool HasClipboard() const { return clipboard_.has_value(); }

    // Re-captions every language-dependent text of the window.
    void ApplyLanguage();
    // Sets the window title from the current file name.
    void RefreshTitle();
    // Decodes every channel of the image into the grid.
    void RefreshAllChannels();

    // The commands, as the menus, toolbar and keys run them.
    void FileNew();
    bool FileOpen();
    bool FileSave();
    bool FileSaveAs();
    bool OpenFile(const QString& path);
    void SetLanguage(std::uint8_t languageIndex);
    void ChannelButton(int index);
    void EditCopy();
    void EditPaste();
    void EditClear();
    void HelpTopics();
    // Transfer -> Read from Radio / Write to Radio: confirm, then run the transfer on the
    // chosen port. Returns false when the user declined.
    bool TransferRead();
    bool TransferWrite();
    bool TransferRunning() const { return controller_ != nullptr; }
    // Setup -> Communication Port, which knows the device the next transfer opens.
    PortMenu* Ports() const { return portMenu_; }
    void ShowAbout();
    void SetButtonsVisible(bool visible);
    void SetStatusVisible(bool visible);
    // View -> Visible Columns: the dialog, then every column at its start-up width or hidden.
    void ChooseVisibleColumns();
    void ApplyColumnVisibility(const ColumnVisibility& visible);
    const ColumnVisibility& ColumnVisible() const { return columnVisible_; }
    // Setup -> Manual: its check mark and bit 4 of record 0x83 byte 1 go together.
    void ToggleManual();

signals:
    // A transfer ended (its controller is gone by then).
    void TransferFinished();
    // Ctrl+Shift+Alt with a right click on the toolbar: the memory map editor's gesture.
    void MemoryMapRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateCentralWidgets();
    void CreateStatusBar();
    void InitialiseLayout();
    QAction* NewAction(const char* objectName, const QKeySequence& shortcut = {});
    bool StoreTo(const QString& path);
    void SetPasteEnabled(bool enabled);
    bool StartTransfer(bool write);
    void EndTransfer();
    // "Frequency is out of range.", once for each of `count` clamped frequencies.
    void ReportOutOfRange(int count);
    QString Text(int id) const;

    Prompt& prompt_;
    FrmMainOptions options_;
    RadioModel model_;
    std::optional<ChannelClipboard> clipboard_;
    ColumnVisibility columnVisible_{};

    ChannelGrid* grid_ = nullptr;
    QPlainTextEdit* txtStatus_ = nullptr;
    QWidget* picButtons_ = nullptr;
    std::array<QPushButton*, 5> cmdButtons_{};
    MainContainer* container_ = nullptr;
    QToolBar* tlbActions_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* comStatus_ = nullptr;

    QMenu* mnuFile_ = nullptr;
    QMenu* mnuEdit_ = nullptr;
    QMenu* mnuTransfer_ = nullptr;
    QMenu* mnuSet_ = nullptr;
    QMenu* mnuSetCom_ = nullptr;
    QMenu* mnuSetLan_ = nullptr;
    QMenu* mnuView_ = nullptr;
    QMenu* mnuHelp_ = nullptr;
    PortMenu* portMenu_ = nullptr;
    QtSerialPort* port_ = nullptr;
    CloneController* controller_ = nullptr;
};

}  // namespace rqm47::ui
