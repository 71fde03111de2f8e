/*
 * Adapts either a CloneTransfer or a TuningLink to Qt. The link is chosen once by LinkKind and
 * held through the common Link interface. LinkActions calls go to the serial port, to one
 * single-shot QTimer per LinkTimer, or out as Qt signals. Port notifications, timeouts and answers
 * go back into the link. Port calls are skipped while port_ is null, which returns empty bytes or
 * an error text. Answers and finished are queued, so they run after the current link call has
 * returned.
 */
#include "platform/link_controller.h"

#include <QMetaObject>

#include "transfer/clone_transfer.h"
#include "transfer/tuning_link.h"

namespace rqm47 {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LinkController::LinkController(RadioModel& model, SerialPort& port, LinkKind kind,
                               QObject* parent)
    : QObject(parent), port_(&port), kind_(kind) {
    // These three types travel through signals and must be registered for queued connections.
    qRegisterMetaType<LinkOutcome>();
    qRegisterMetaType<LinkQuestion>();
    qRegisterMetaType<MessageIcon>();
    // LinkActions is a private base; the reference is bound here, inside the class where that
    // conversion is allowed, and is handed to whichever link is built.
    LinkActions& actions = *this;
    if (kind == LinkKind::kClone) {
        link_ = std::make_unique<CloneTransfer>(model, actions);
    } else {
        link_ = std::make_unique<TuningLink>(model, actions);
    }
    // The link exists before any timer is connected, so every timeout lambda finds link_ set;
    // index t is the LinkTimer value with that number.
    for (int t = 0; t < kLinkTimerCount; ++t) {
        QTimer& timer = timers_[static_cast<std::size_t>(t)];
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this,
                [this, t] { link_->OnTimer(static_cast<LinkTimer>(t)); });
    }
    port_->SetListener(this);
    // A port that is a QObject may be deleted first (with the window that owns both); from
    // then on it is not touched again.
    if (auto* object = dynamic_cast<QObject*>(&port)) {
        connect(object, &QObject::destroyed, this, [this] { port_ = nullptr; });
    }
}

LinkController::~LinkController() {
    if (port_ != nullptr) {
        port_->SetListener(nullptr);
    }
}

void LinkController::startRead() {
    link_->StartRead();
}

void LinkController::startWrite() {
    link_->StartWrite();
}

void LinkController::answer(LinkAnswer answer) {
    // The question may be answered from inside the slot that asked it; the state machine takes
    // the answer once that call has returned.
    QMetaObject::invokeMethod(
        this, [this, answer] { link_->OnAnswer(answer); }, Qt::QueuedConnection);
}

bool LinkController::RequestClose() {
    return link_->RequestClose();
}

std::optional<std::string> LinkController::OpenPort() {
    if (port_ == nullptr) {
        return std::string("the serial port was closed by the program");
    }
    return port_->Open();
}

void LinkController::ClosePort() {
    if (port_ != nullptr) {
        port_->Close();
    }
}

void LinkController::Send(std::span<const std::uint8_t> bytes) {
    if (port_ != nullptr) {
        port_->Write(bytes);
    }
}

void LinkController::EmptyInput() {
    if (port_ != nullptr) {
        port_->ClearInput();
    }
}

void LinkController::EmptyOutput() {
    if (port_ != nullptr) {
        port_->ClearOutput();
    }
}

void LinkController::SetReceiveThreshold(int count) {
    if (port_ != nullptr) {
        port_->SetReceiveThreshold(count);
    }
}

ByteVector LinkController::ReadWaiting() {
    return port_ != nullptr ? port_->ReadAll() : ByteVector{};
}

// Reads `count` bytes through the port's Read; with no port it returns an empty vector.
ByteVector LinkController::Read(int count) {
    return port_ != nullptr ? port_->Read(count) : ByteVector{};
}

void LinkController::StartTimer(LinkTimer timer, int milliseconds) {
    timers_[static_cast<std::size_t>(timer)].start(milliseconds);
}

void LinkController::StopTimer(LinkTimer timer) {
    timers_[static_cast<std::size_t>(timer)].stop();
}

void LinkController::StatusLogChanged(const std::string& statusLog) {
    emit statusLogChanged(ToQString(statusLog));
}

void LinkController::StatusPanelChanged(std::string_view text) {
    emit statusPanelChanged(ToQString(text));
}

void LinkController::ProgressChanged(int value, const std::string& label) {
    emit progressChanged(value, ToQString(label));
}

void LinkController::Ask(LinkQuestion question, std::string_view text) {
    emit questionAsked(question, ToQString(text));
}

void LinkController::ShowMessage(std::string_view text, MessageIcon icon) {
    // The icon is passed through unchanged, so the receiver sees every MessageIcon value.
    emit messageShown(ToQString(text), icon);
}

void LinkController::ReadCompleted() {
    emit readCompleted();
}

void LinkController::Finished(LinkOutcome outcome) {
    // Posted to the event loop instead of emitted directly, so no link call is still on the stack
    // when a receiving slot deletes this object.
    QMetaObject::invokeMethod(
        this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
}

void LinkController::OnReceiveThreshold() {
    link_->OnBytesWaiting();
}

void LinkController::OnPortError(const std::string& text) {
    link_->OnPortError(text);
}

}  // namespace rqm47
