#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "model/radio_model.h"

class QAction;
class QActionGroup;
class QMenu;

namespace rqm47 {
class PtyEmulator;
enum class LinkKind;
}

namespace rqm47::ui {

class Prompt;

// Setup -> Communication Port: COM1-COM4 (enabled by a probe that does not block), every other
// serial device the system lists, and the built-in emulated radio. Knows which device the next
// transfer opens.
class PortMenu : public QObject {
    Q_OBJECT

public:
    PortMenu(RadioModel& model, Prompt& prompt, QMenu* menu, QObject* parent = nullptr);
    ~PortMenu() override;

    // Disables COM1-COM4 and enables each as its probe finds it can be opened. The item of
    // ComPort keeps its check mark either way. `devices` replaces the standard devices (tests).
    void Probe(QStringList devices = {});
    // Disables COM1-COM4 as Probe does, for a probe that starts later.
    void DisableUntilProbed();
    // Puts the check mark on the item of ComPort.
    void CheckComPort();
    // The item of port 1-4.
    QAction* ComAction(int port) const { return comActions_.at(static_cast<std::size_t>(port - 1)); }
    // Fills the menu afresh (it is also refilled each time it opens).
    void Fill();

    // The device the next transfer opens.
    QString TransferDevice() const;
    // The device of the next `kind` of exchange; when it is the emulated radio, the radio
    // serves that exchange from now on.
    QString DeviceFor(LinkKind kind);
    void SetTransferDevice(const QString& device) { device_ = device; }
    // Chooses the emulated radio, starting it if needed; false (after telling the user) when
    // it cannot start.
    bool UseEmulatedRadio();
    PtyEmulator* Emulator() const { return emulator_.get(); }
    // The chosen port as the status bar shows it: "COM2 (/dev/ttyS1)", a device, or the
    // emulated radio with its device.
    QString PortText() const;

signals:
    // The user chose a port (its PortText).
    void portChosen(const QString& portText);

private:
    RadioModel& model_;
    Prompt& prompt_;
    QMenu* menu_;
    QActionGroup* group_;
    std::array<QAction*, 4> comActions_{};
    QString device_;  // empty: the standard port ComPort
    std::unique_ptr<PtyEmulator> emulator_;
};

}  // namespace rqm47::ui
