#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "emulator/radio_emulator.h"
#include "transfer/link.h"

namespace rqm47::test {

// Time for state machines under test: callbacks scheduled in milliseconds run in time order
// (in the order scheduled when due together) as the test advances the clock.
class FakeClock {
public:
    using Handle = long;

    long now() const { return now_; }
    Handle Schedule(long delayMs, std::function<void()> callback);
    void Cancel(Handle handle);
    // Runs the next due callback; false when none is scheduled before `limitMs`.
    bool RunNext(long limitMs);
    // Runs callbacks until `done` holds or nothing is scheduled before `limitMs`. Returns done().
    bool RunUntil(const std::function<bool()>& done, long limitMs);

private:
    struct Key {
        long at;
        Handle handle;
        bool operator<(const Key& other) const {
            return at != other.at ? at < other.at : handle < other.handle;
        }
    };
    long now_ = 0;
    Handle next_ = 0;
    std::map<Key, std::function<void()>> events_;
};

// The far end of a serial line: it sees every frame the program sends and answers through a
// responder. The answer arrives after the wire time at 9600 baud of the frame and the answer.
class ScriptedSerialPeer {
public:
    // The bytes the peer sends back for `frame`, or none. `index` counts frames from 0.
    using Responder = std::function<ByteVector(const ByteVector& frame, int index)>;

    ScriptedSerialPeer() = default;
    explicit ScriptedSerialPeer(Responder responder) : responder_(std::move(responder)) {}

    // A peer that answers as the given emulated radio does.
    static ScriptedSerialPeer Radio(RadioEmulator& radio);
    // A peer that answers with the scripted replies in order, then with nothing.
    static ScriptedSerialPeer Script(std::vector<ByteVector> replies);

    ByteVector Answer(const ByteVector& frame);
    static long WireMs(std::size_t bytes);

    std::vector<ByteVector> frames;  // every frame received, in order

private:
    Responder responder_;
};

// LinkActions for tests: the port is a ScriptedSerialPeer, the timers run on a FakeClock, and
// everything shown to the user is recorded. Questions are answered from `answers` (Cancel when
// it runs out), a millisecond after they are asked.
class FakeLinkActions : public LinkActions {
public:
    FakeLinkActions(FakeClock& clock, ScriptedSerialPeer& peer) : clock_(clock), peer_(peer) {}

    void Attach(Link* transfer) { transfer_ = transfer; }
    // Runs the clock until the exchange finished (at most `limitMs` of fake time).
    bool RunToEnd(long limitMs = 60'000);
    // Bytes arriving on the line now, from outside the script (a late or stray reply).
    void Arrive(const ByteVector& bytes);
    // Fails the open port as a vanished device does.
    void FailPort(const std::string& text);

    std::optional<std::string> OpenPort() override;
    void ClosePort() override { portOpen = false; }
    void Send(std::span<const std::uint8_t> bytes) override;
    void EmptyInput() override { input_.clear(); }
    void EmptyOutput() override {}
    void SetReceiveThreshold(int count) override { threshold_ = count; }
    ByteVector ReadWaiting() override;
    ByteVector Read(int count) override;
    void StartTimer(LinkTimer timer, int milliseconds) override;
    void StopTimer(LinkTimer timer) override;
    void StatusLogChanged(const std::string& statusLog) override { shownLog = statusLog; }
    void StatusPanelChanged(std::string_view text) override { panelTexts.emplace_back(text); }
    void ProgressChanged(int value, const std::string& label) override;
    void Ask(LinkQuestion question, std::string_view text) override;
    void ShowMessage(std::string_view text, MessageIcon icon) override;
    void ReadCompleted() override { ++readCompletedCount; }
    void Finished(LinkOutcome value) override { outcome = value; }

    // While set, opening the port fails with this text.
    std::optional<std::string> openFailure;
    std::deque<LinkAnswer> answers;

    bool portOpen = false;
    std::vector<long> sendTimes;  // fake time of every frame sent (frames are in the peer)
    std::string shownLog;
    std::vector<std::string> panelTexts;
    std::vector<int> progressValues;
    std::vector<std::string> progressLabels;
    std::vector<std::string> questions;
    std::vector<LinkQuestion> questionKinds;
    std::vector<long> questionTimes;
    std::vector<std::pair<std::string, MessageIcon>> messages;
    int readCompletedCount = 0;
    std::optional<LinkOutcome> outcome;

private:
    FakeClock& clock_;
    ScriptedSerialPeer& peer_;
    Link* transfer_ = nullptr;
    ByteVector input_;
    int threshold_ = 0;
    std::map<LinkTimer, FakeClock::Handle> timers_;
};

// An image whose radio memory holds a recognisable pattern (no two neighbouring blocks alike)
// and whose program records are left erased.
RadioImage PatternImage(std::uint8_t seed);

}  // namespace rqm47::test
