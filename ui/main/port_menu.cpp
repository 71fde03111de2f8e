/*
 * Builds the Communication Port menu and remembers which device the next transfer opens. The four
 * COM items are created once and reused; the items for other serial devices and for the emulator
 * are rebuilt by Fill each time the menu is about to show. All items join one QActionGroup, which
 * is exclusive by default, so one check mark covers the whole menu. Every choice writes device_,
 * where empty means the standard device of model_.comPort, and then emits portChosen with
 * PortText. The emulator is created on first use, kept for the life of the menu, and switched into
 * the right mode by DeviceFor before each exchange.
 */
#include "ui/main/port_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStringList>

#include "emulator/pty_emulator.h"
#include "platform/link_controller.h"
#include "platform/port_names.h"
#include "platform/port_probe.h"
#include "ui/main/prompt.h"
#include "ui/main/ui_text.h"

namespace rqm47::ui {

PortMenu::PortMenu(RadioModel& model, Prompt& prompt, QMenu* menu, QObject* parent)
    : QObject(parent), model_(model), prompt_(prompt), menu_(menu), group_(new QActionGroup(this)) {
    // Each lambda captures its own n. Clearing device_ makes TransferDevice and PortText fall back
    // to the standard device of the new comPort.
    for (int n = 1; n <= 4; ++n) {
        auto* com = new QAction(QStringLiteral("COM%1").arg(n), this);
        com->setObjectName(QStringLiteral("mnuSet_COM%1").arg(n));
        com->setCheckable(true);
        group_->addAction(com);
        connect(com, &QAction::triggered, this, [this, n] {
            model_.comPort = static_cast<std::uint8_t>(n);
            device_.clear();
            emit portChosen(PortText());
        });
        // The slot index is the port number minus one; CheckComPort, ComAction and the probe
        // handler index the array the same way.
        comActions_[static_cast<std::size_t>(n - 1)] = com;
    }
    // The system's serial devices are listed each time the menu opens, not at start-up: listing
    // them asks the device manager and the menu is not seen before it opens.
    for (QAction* com : comActions_) {
        menu_->addAction(com);
    }
    connect(menu_, &QMenu::aboutToShow, this, &PortMenu::Fill);
}

PortMenu::~PortMenu() = default;

void PortMenu::CheckComPort() {
    // model_.comPort must be 1-4. Checking one item unchecks the others, because the group is
    // exclusive.
    comActions_[static_cast<std::size_t>(model_.comPort - 1)]->setChecked(true);
}

void PortMenu::DisableUntilProbed() {
    for (QAction* com : comActions_) {
        com->setEnabled(false);
    }
}

void PortMenu::Probe(QStringList devices) {
    // Every standard port stays disabled until its probe says it opens.
    DisableUntilProbed();
    // Pads the list to four entries. An empty list becomes the standard devices 1-4. Two given
    // devices keep slots 1-2, and slots 3-4 get StandardPortDevice(3) and StandardPortDevice(4).
    while (devices.size() < 4) {
        devices << StandardPortDevice(static_cast<int>(devices.size()) + 1);
    }
    // Results come back through the probed signal with a 1-based port number, so the menu stays
    // usable while the ports are tried.
    auto* probe = new PortProbe(this);
    connect(probe, &PortProbe::probed, this, [this](int port, bool usable) {
        comActions_[static_cast<std::size_t>(port - 1)]->setEnabled(usable);
    });
    // The probe deletes itself once it has finished; until then this menu is its parent.
    connect(probe, &PortProbe::finished, probe, &QObject::deleteLater);
    probe->Start(devices);
}

void PortMenu::Fill() {
    // COM1-COM4 first, then every other serial device the system lists, then the emulator.
    for (QAction* action : menu_->actions()) {
        // Items are told apart by object name. COM items are only detached, to be appended again
        // below. Everything else is deleted, including the separator added by the previous Fill.
        // deleteLater is used because Fill runs inside the menu's aboutToShow.
        if (!action->objectName().startsWith(QStringLiteral("mnuSet_COM"))) {
            group_->removeAction(action);
            menu_->removeAction(action);
            action->deleteLater();
        } else {
            menu_->removeAction(action);
        }
    }
    for (QAction* com : comActions_) {
        menu_->addAction(com);
    }
    menu_->addSeparator();
    QStringList standard;
    for (int n = 1; n <= 4; ++n) {
        standard << StandardPortDevice(n);
    }
    for (const SerialDevice& device : ListSerialDevices()) {
        // A device that is one of the four standard devices is already covered by its COM item.
        if (standard.contains(device.device)) {
            continue;
        }
        QAction* action = menu_->addAction(
            device.description.isEmpty() ? device.device
                                         : QStringLiteral("%1 (%2)").arg(device.device, device.description));
        action->setObjectName(QStringLiteral("port:") + device.device);
        action->setCheckable(true);
        // Carries the earlier choice over into the rebuilt item.
        action->setChecked(device_ == device.device);
        group_->addAction(action);
        // Copied out so the lambda owns the name after the device list goes away.
        const QString name = device.device;
        connect(action, &QAction::triggered, this, [this, name] {
            device_ = name;
            emit portChosen(PortText());
        });
    }
    QAction* emulated = menu_->addAction(Catalogue(TextId::kEmulatedRadio, model_.languageIndex));
    emulated->setObjectName(QStringLiteral("port:emulated"));
    emulated->setCheckable(true);
    // Checked only when the emulator exists and it is the current choice.
    emulated->setChecked(emulator_ && device_ == QString::fromStdString(emulator_->portName()));
    group_->addAction(emulated);
    connect(emulated, &QAction::triggered, this, &PortMenu::UseEmulatedRadio);
}

bool PortMenu::UseEmulatedRadio() {
    // On failure the user is told, false is returned, and both device_ and emulator_ stay as they
    // were.
    if (!emulator_) {
        const RadioModel radio = DefaultModel();
        EmulatorOptions emulatorOptions;
        emulatorOptions.keep = true;
        auto emulator = std::make_unique<PtyEmulator>(radio.radioImage, emulatorOptions);
        if (const auto error = emulator->Open()) {
            prompt_.Ask({kProductName,
                         Catalogue(TextId::kEmulatorFailed, model_.languageIndex)
                             .arg(QString::fromStdString(*error)),
                         PromptIcon::kExclamation,
                         PromptButtons::kOk,
                         {}});
            return false;
        }
        emulator->Start();
        // Stored only after Open succeeded and Start ran, so emulator_ never holds an emulator
        // that failed to open.
        emulator_ = std::move(emulator);
    }
    device_ = QString::fromStdString(emulator_->portName());
    emit portChosen(PortText());
    return true;
}

QString PortMenu::PortText() const {
    // Three forms: the emulator text followed by its device in brackets; for an empty device_ with
    // comPort 2, "COM2 (" + StandardPortDevice(2) + ")"; otherwise the device name alone.
    if (emulator_ && device_ == QString::fromStdString(emulator_->portName())) {
        return QStringLiteral("%1 (%2)").arg(Catalogue(TextId::kEmulatedRadio, model_.languageIndex), device_);
    }
    if (device_.isEmpty()) {
        return QStringLiteral("COM%1 (%2)").arg(model_.comPort).arg(StandardPortDevice(model_.comPort));
    }
    return device_;
}

QString PortMenu::DeviceFor(LinkKind kind) {
    if (emulator_ && device_ == QString::fromStdString(emulator_->portName())) {
        // Only the emulator needs its mode set; a real device is returned as it is.
        emulator_->SetMode(kind == LinkKind::kTuning ? EmulatorMode::kTuning : EmulatorMode::kClone);
    }
    return TransferDevice();
}

QString PortMenu::TransferDevice() const {
    return device_.isEmpty() ? StandardPortDevice(model_.comPort) : device_;
}

}  // namespace rqm47::ui
