/*
 * Implements the serial test doubles. FakeClock keeps callbacks in a map ordered by due time, then
 * by handle. ScriptedSerialPeer turns each sent frame into a reply. FakeLinkActions ties both to
 * the Link under test. A frame passed to Send goes to the peer, and its reply is scheduled on the
 * clock to arrive after the wire time. Timer expiries and question answers are clock callbacks
 * too, so nothing reaches the Link until the test runs the clock. Attach must set the Link first,
 * since those callbacks call it.
 */
#include "support/serial_fakes.h"

#include <algorithm>

namespace rqm47::test {

FakeClock::Handle FakeClock::Schedule(long delayMs, std::function<void()> callback) {
    // Handles only grow, so among callbacks due at the same time the one scheduled first runs
    // first.
    const Handle handle = next_++;
    events_.emplace(Key{now_ + delayMs, handle}, std::move(callback));
    return handle;
}

void FakeClock::Cancel(Handle handle) {
    // The map is keyed by time, so the search is linear. An unknown or already-run handle is
    // ignored.
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        if (it->first.handle == handle) {
            events_.erase(it);
            return;
        }
    }
}

bool FakeClock::RunNext(long limitMs) {
    // An event due exactly at limitMs still runs; only later ones stop the run.
    if (events_.empty() || events_.begin()->first.at > limitMs) {
        return false;
    }
    // The event is extracted before it runs, so the callback may schedule or cancel others safely
    // while the clock jumps to the event's time.
    auto node = events_.extract(events_.begin());
    now_ = node.key().at;
    node.mapped()();
    return true;
}

bool FakeClock::RunUntil(const std::function<bool()>& done, long limitMs) {
    while (!done() && RunNext(limitMs)) {
    }
    return done();
}

ScriptedSerialPeer ScriptedSerialPeer::Radio(RadioEmulator& radio) {
    // The emulator is captured by reference and must outlive the peer; the frame index is not
    // used.
    return ScriptedSerialPeer([&radio](const ByteVector& frame, int) { return radio.Receive(frame); });
}

ScriptedSerialPeer ScriptedSerialPeer::Script(std::vector<ByteVector> replies) {
    return ScriptedSerialPeer([replies = std::move(replies)](const ByteVector&, int index) {
        // Reply i answers frame i. Frames past the script get an empty reply, which Send treats as
        // no answer.
        return index < static_cast<int>(replies.size()) ? replies[static_cast<std::size_t>(index)]
                                                        : ByteVector{};
    });
}

ByteVector ScriptedSerialPeer::Answer(const ByteVector& frame) {
    frames.push_back(frame);
    // The frame is recorded first, so its index is its position in frames. A peer built without a
    // responder never answers.
    return responder_ ? responder_(frame, static_cast<int>(frames.size()) - 1) : ByteVector{};
}

// A 16-byte frame with a 16-byte reply gives (32*10000+9599)/9600 = 34 ms.
long ScriptedSerialPeer::WireMs(std::size_t bytes) {
    // Ten bit times per byte at 9600 baud, rounded up to whole milliseconds.
    return static_cast<long>((bytes * 10'000 + kBaudRate - 1) / kBaudRate);
}

bool FakeLinkActions::RunToEnd(long limitMs) {
    return clock_.RunUntil([this] { return outcome.has_value(); }, limitMs);
}

void FakeLinkActions::Arrive(const ByteVector& bytes) {
    // Bytes that reach a closed port are lost, like a late reply after ClosePort.
    if (!portOpen) {
        return;
    }
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    // The Link is notified on every arrival once the threshold is set and reached. With the
    // threshold 0 left by OpenPort, bytes only wait to be read.
    if (threshold_ > 0 && static_cast<int>(input_.size()) >= threshold_) {
        transfer_->OnBytesWaiting();
    }
}

void FakeLinkActions::FailPort(const std::string& text) {
    portOpen = false;
    // Pending input is dropped before the Link hears of the error.
    input_.clear();
    transfer_->OnPortError(text);
}

std::optional<std::string> FakeLinkActions::OpenPort() {
    // While openFailure is set, the port stays closed and its text is returned.
    if (openFailure) {
        return openFailure;
    }
    portOpen = true;
    // Each open starts with no input and no receive threshold.
    input_.clear();
    threshold_ = 0;
    return std::nullopt;
}

void FakeLinkActions::Send(std::span<const std::uint8_t> bytes) {
    if (!portOpen) {
        return;
    }
    const ByteVector frame(bytes.begin(), bytes.end());
    // The send time is recorded even when the peer does not answer.
    sendTimes.push_back(clock_.now());
    const ByteVector reply = peer_.Answer(frame);
    if (!reply.empty()) {
        // The delay covers the frame and the reply together, counted from the moment of sending.
        clock_.Schedule(ScriptedSerialPeer::WireMs(frame.size() + reply.size()),
                        [this, reply] { Arrive(reply); });
    }
}

ByteVector FakeLinkActions::ReadWaiting() {
    ByteVector bytes;
    bytes.swap(input_);
    return bytes;
}

ByteVector FakeLinkActions::Read(int count) {
    // A negative count reads nothing; a count above what is waiting reads only what is there.
    const auto taken = static_cast<long>(std::min<std::size_t>(input_.size(), static_cast<std::size_t>(std::max(count, 0))));
    ByteVector bytes(input_.begin(), input_.begin() + taken);
    input_.erase(input_.begin(), input_.begin() + taken);
    return bytes;
}

void FakeLinkActions::StartTimer(LinkTimer timer, int milliseconds) {
    // Restarting a timer cancels its pending callback, so each LinkTimer has at most one.
    StopTimer(timer);
    timers_[timer] = clock_.Schedule(milliseconds, [this, timer] {
        // The entry goes before the Link is told, so OnTimer may start the same timer again.
        timers_.erase(timer);
        transfer_->OnTimer(timer);
    });
}

void FakeLinkActions::StopTimer(LinkTimer timer) {
    if (const auto it = timers_.find(timer); it != timers_.end()) {
        clock_.Cancel(it->second);
        timers_.erase(it);
    }
}

void FakeLinkActions::ProgressChanged(int value, const std::string& label) {
    progressValues.push_back(value);
    progressLabels.push_back(label);
}

void FakeLinkActions::Ask(LinkQuestion question, std::string_view text) {
    questions.emplace_back(text);
    questionKinds.push_back(question);
    questionTimes.push_back(clock_.now());
    LinkAnswer answer = LinkAnswer::kCancel;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // The answer comes one fake millisecond later, so Ask returns before the Link sees it.
    clock_.Schedule(1, [this, answer] { transfer_->OnAnswer(answer); });
}

void FakeLinkActions::ShowMessage(std::string_view text, MessageIcon icon) {
    messages.emplace_back(std::string(text), icon);
}

RadioImage PatternImage(std::uint8_t seed) {
    RadioImage image;
    for (int address = 0; address < kRadioMemorySize; ++address) {
        // The value is the address times 7, plus 13 per 256-byte page, plus the seed, cut to a
        // byte. With seed 0, address 1 holds 7 and address 256 holds 0x0D.
        image.SetAddress(address,
                         static_cast<std::uint8_t>(address * 7 + (address >> 8) * 13 + seed));
    }
    return image;
}

}  // namespace rqm47::test
