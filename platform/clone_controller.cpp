/*
 * Adapts the CloneTransfer state machine to Qt. Its actions go to the serial port, to an array of
 * single-shot QTimers or out as Qt signals. Port notifications, timer timeouts and user answers
 * are fed back into the machine. Every port call checks port_ first, so once a QObject port is
 * destroyed the calls do nothing, reads return an empty vector and OpenPort returns an error text.
 * Answers and the finished signal go through queued calls, so they run after the current call has
 * returned.
 */
#include "platform/clone_controller.h"

#include <QMetaObject>

namespace rqm47 {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CloneController::CloneController(RadioModel& model, SerialPort& port, QObject* parent)
    : QObject(parent), port_(&port), transfer_(model, *this) {
    // Registered so CloneOutcome can be carried by queued signal connections.
    qRegisterMetaType<CloneOutcome>();
    // Timer index t is the CloneTimer value with that number, so the array order follows the enum;
    // each StartTimer makes the timer fire once.
    for (int t = 0; t < kCloneTimerCount; ++t) {
        QTimer& timer = timers_[static_cast<std::size_t>(t)];
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this,
                [this, t] { transfer_.OnTimer(static_cast<CloneTimer>(t)); });
    }
    // The destructor clears this listener again if the port still exists.
    port_->SetListener(this);
    // A port that is a QObject may be deleted first (with the window that owns both); from
    // then on it is not touched again.
    if (auto* object = dynamic_cast<QObject*>(&port)) {
        connect(object, &QObject::destroyed, this, [this] { port_ = nullptr; });
    }
}

CloneController::~CloneController() {
    if (port_ != nullptr) {
        port_->SetListener(nullptr);
    }
}

void CloneController::startRead() {
    transfer_.StartRead();
}

void CloneController::startWrite() {
    transfer_.StartWrite();
}

void CloneController::answer(RetryAnswer answer) {
    // The question may be answered from inside the slot that asked it; the state machine takes
    // the answer once that call has returned.
    QMetaObject::invokeMethod(
        this, [this, answer] { transfer_.OnAnswer(answer); }, Qt::QueuedConnection);
}

bool CloneController::requestClose() {
    return transfer_.RequestClose();
}

std::optional<std::string> CloneController::OpenPort() {
    if (port_ == nullptr) {
        return std::string("the serial port was closed by the program");
    }
    return port_->Open();
}

void CloneController::ClosePort() {
    if (port_ != nullptr) {
        port_->Close();
    }
}

void CloneController::Send(std::span<const std::uint8_t> bytes) {
    if (port_ != nullptr) {
        port_->Write(bytes);
    }
}

void CloneController::EmptyInput() {
    if (port_ != nullptr) {
        port_->ClearInput();
    }
}

void CloneController::EmptyOutput() {
    if (port_ != nullptr) {
        port_->ClearOutput();
    }
}

void CloneController::SetReceiveThreshold(int count) {
    if (port_ != nullptr) {
        port_->SetReceiveThreshold(count);
    }
}

ByteVector CloneController::ReadWaiting() {
    return port_ != nullptr ? port_->ReadAll() : ByteVector{};
}

void CloneController::StartTimer(CloneTimer timer, int milliseconds) {
    timers_[static_cast<std::size_t>(timer)].start(milliseconds);
}

void CloneController::StopTimer(CloneTimer timer) {
    timers_[static_cast<std::size_t>(timer)].stop();
}

void CloneController::StatusLogChanged(const std::string& statusLog) {
    emit statusLogChanged(ToQString(statusLog));
}

void CloneController::StatusPanelChanged(std::string_view text) {
    emit statusPanelChanged(ToQString(text));
}

void CloneController::ProgressChanged(int value, const std::string& label) {
    emit progressChanged(value, ToQString(label));
}

void CloneController::AskRetryCancel(std::string_view question) {
    emit retryOrCancelAsked(ToQString(question));
}

void CloneController::ShowMessage(std::string_view text, MessageIcon icon) {
    // Only the exclamation icon becomes true; every other icon is shown without one.
    emit messageShown(ToQString(text), icon == MessageIcon::kExclamation);
}

void CloneController::ReadCompleted() {
    emit readCompleted();
}

void CloneController::Finished(CloneOutcome outcome) {
    // Posted to the event loop instead of emitted directly, so no state-machine call is still on
    // the stack when a receiving slot deletes this object.
    QMetaObject::invokeMethod(
        this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
}

void CloneController::OnReceiveThreshold() {
    transfer_.OnBytesWaiting();
}

void CloneController::OnPortError(const std::string& text) {
    transfer_.OnPortError(text);
}

}  // namespace rqm47
