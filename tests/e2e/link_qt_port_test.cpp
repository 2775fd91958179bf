// QtLinkPort on a pseudo-terminal: bytes handed to the driver at once, errors that are not
// about the line ignored, a device that goes away closed and treated as a cable to nowhere.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cerrno>
#include <fstream>
#include <vector>

#include "core/link/link_protocol.h"
#include "tests/e2e/cli_runner.h"
#include "tests/e2e/link_sim_server.h"

namespace rk::test {
namespace {

// Runs the event loop until `done` or a generous limit (a broken port must not hang the test).
template <typename Done> bool SpinUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(QtLinkPort, HandsBytesToTheDriverAtOnceAndIgnoresErrorsNotAboutTheLine)
{
    EnsureQtApp();
    SimThread radio{sim::VirtualRadio()};
    QtLinkPort port("");
    port.setDevice(radio.path());
    ASSERT_TRUE(port.open(1)) << port.failure().systemText;

    port.handleError(QSerialPort::UnknownError);
    port.handleError(QSerialPort::UnsupportedOperationError);
    port.handleError(QSerialPort::TimeoutError);
    EXPECT_FALSE(port.lost());

    ASSERT_TRUE(port.write(link::Handshake));
    // WaitSent goes on at its first look.
    EXPECT_EQ(port.bytesToWrite(), 0);
    ASSERT_TRUE(SpinUntil([&] { return port.bytesAvailable() > 0; }));
    EXPECT_EQ(port.takeByte(), std::optional<std::uint8_t>(link::Ack));
}

// QSerialPort reports a read of 0 bytes (readiness, then the input flushed) as ReadError or
// ResourceError, with whatever errno an earlier call left. That is nothing yet, not a lost
// device; the same errors with the errno of a failed device are a loss.
TEST(QtLinkPort, AReadThatFoundNothingIsNoLossButADeviceErrorIs)
{
    struct Row {
        QSerialPort::SerialPortError error;
        int systemError;
        bool lost;
    };
    const Row rows[] = {
        {QSerialPort::ReadError, 0, false},          {QSerialPort::ReadError, ENOTTY, false},
        {QSerialPort::ResourceError, EAGAIN, false}, {QSerialPort::ResourceError, EIO, true},
        {QSerialPort::ReadError, ENXIO, true},
    };
    EnsureQtApp();
    SimThread radio{sim::VirtualRadio()};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "error " << r.error << ", errno " << r.systemError);
        QtLinkPort port("");
        port.setDevice(radio.path());
        ASSERT_TRUE(port.open(1)) << port.failure().systemText;
        errno = r.systemError;
        port.handleError(r.error);
        EXPECT_EQ(port.lost(), r.lost);
        if (r.lost)
            continue;
        // The port goes on carrying the conversation.
        ASSERT_TRUE(port.write(link::Handshake));
        ASSERT_TRUE(SpinUntil([&] { return port.bytesAvailable() > 0; }));
        EXPECT_EQ(port.takeByte(), std::optional<std::uint8_t>(link::Ack));
        port.write(std::vector<std::uint8_t>{link::EndCommand});
    }
}

TEST(QtLinkPort, ADeviceThatGoesAwayIsClosedAndSwallowsWhatIsSent)
{
    EnsureQtApp();
    SimThread radio{sim::VirtualRadio()};
    QtLinkPort port("");
    port.setDevice(radio.path());
    ASSERT_TRUE(port.open(1)) << port.failure().systemText;

    const std::string device = radio.path();
    radio.stop();  // the other end of the line closes: a hang-up
    ASSERT_TRUE(SpinUntil([&] { return port.lost(); }));
    EXPECT_EQ(port.failure().kind, PortFailureKind::Lost);
    EXPECT_EQ(port.failure().device, device);
    EXPECT_TRUE(port.write(link::Handshake));
    EXPECT_TRUE(port.flushInput());
    EXPECT_EQ(port.bytesToWrite(), 0);
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_EQ(port.takeByte(), std::nullopt);
}

TEST(QtLinkPort, OpenFailsWithTheKindOfAMissingDeviceOrAnUnmappedName)
{
    EnsureQtApp();
    QtLinkPort direct("");
    direct.setDevice("/nonexistent/ttyUSB9");
    EXPECT_FALSE(direct.open(1));
    EXPECT_EQ(direct.failure().kind, PortFailureKind::NotFound);
    EXPECT_EQ(direct.failure().device, "/nonexistent/ttyUSB9");
    EXPECT_FALSE(direct.failure().systemText.empty());

    TempDir dir;
    std::ofstream(dir / "SysInfo.Ini") << "[Ports]\nCOM2=/nonexistent/ttyUSB9\n";
    QtLinkPort mapped(dir.path().string() + "/");
    EXPECT_FALSE(mapped.open(3));
    EXPECT_EQ(mapped.device(), "");
    EXPECT_EQ(mapped.failure(), (PortFailure{PortFailureKind::NotFound, "", ""}));
}

// What each error QSerialPort reports on opening tells the user. A PermissionError for a device
// the user may open is another program holding it (its lock, or the device busy), never a
// matter of the serial group.
TEST(QtLinkPort, SortsTheSystemsErrorsIntoKinds)
{
    struct Row {
        QSerialPort::SerialPortError error;
        bool accessible;
        PortFailureKind kind;
    };
    const Row rows[] = {
        {QSerialPort::PermissionError, false, PortFailureKind::NoPermission},
        {QSerialPort::PermissionError, true, PortFailureKind::InUse},
        {QSerialPort::DeviceNotFoundError, false, PortFailureKind::NotFound},
        {QSerialPort::OpenError, true, PortFailureKind::InUse},
        {QSerialPort::ResourceError, true, PortFailureKind::Lost},
        {QSerialPort::UnsupportedOperationError, true, PortFailureKind::Other},
        {QSerialPort::UnknownError, true, PortFailureKind::Other},
        {QSerialPort::NoError, true, PortFailureKind::None},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PortFailureKindOf(r.error, r.accessible), r.kind)
            << "error " << r.error << (r.accessible ? ", accessible" : ", not accessible");
}

}  // namespace
}  // namespace rk::test
