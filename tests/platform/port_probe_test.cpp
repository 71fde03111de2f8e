// The start-up probe of the standard ports, against a pseudo-terminal and absent devices.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <map>

#include "emulator/pty_emulator.h"
#include "platform/port_probe.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

// Ports are numbered from 1 in the order given: the live pseudo-terminal is usable, while the
// empty name and the missing path are not. The map is keyed by port number, so a port reported
// twice would keep only its last result.
TEST(PortProbeTest, ReportsEachPortThenFinishes) {
    PtyEmulator radio(test::StartedModel().radioImage, EmulatorOptions{});
    ASSERT_FALSE(radio.Open().has_value());
    PortProbe probe;
    std::map<int, bool> results;
    QObject::connect(&probe, &PortProbe::probed,
                     [&results](int port, bool usable) { results[port] = usable; });
    QSignalSpy finished(&probe, &PortProbe::finished);
    probe.Start({QString::fromStdString(radio.portName()), QString(),
                 QStringLiteral("/dev/rqm47-no-such-port")});
    // finished must come after the results, so the map is complete when it is compared.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(results, (std::map<int, bool>{{1, true}, {2, false}, {3, false}}));
    EXPECT_TRUE(probe.IsFinished());
}

}  // namespace
}  // namespace rqm47
