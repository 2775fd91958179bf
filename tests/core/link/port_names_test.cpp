#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/link/port_names.h"
#include "core/link/port_number.h"

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace rk {
namespace {

TEST(PortNumber, NumberAfterTheFirstThreeCharacters)
{
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"COM1", 1},  {"COM12", 12}, {"Com3", 3},  {"COM 7", 7},  {"COM", {}},      {"", {}},
        {"COMX", {}}, {"COM1A", {}}, {"COM0", {}}, {"COM-1", {}}, {"COM99999", {}}, {"COM256", 256},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortNumberOf(c.name), c.number) << c.name;
}

class FakeEnvironment : public PortEnvironment {
public:
    std::vector<std::string> entries;
    std::set<std::string> openable;
    std::vector<std::string> DeviceEntries() const override { return entries; }
    bool CanOpenNow(const std::string& device) const override { return openable.count(device) > 0; }
};

std::vector<std::string> Devices(const std::vector<PortDeviceEntry>& map)
{
    std::vector<std::string> out;
    for (const auto& p : map)
        out.push_back("COM" + std::to_string(p.number) + "=" + p.device);
    return out;
}

TEST(PortNames, DefaultNumbersUsbThenAcmThenUartsInNumericOrder)
{
    FakeEnvironment env;
    env.entries = {"ttyS1",   "ttyUSB10", "null",  "ttyUSB2", "ttyACM0", "ttyS0",
                   "ttyUSBx", "ttyS10",   "ttyS2", "tty0",    "ttyACM",  "pts"};
    EXPECT_EQ(Devices(PortMap(IniFile::FromText(""), env)),
              (std::vector<std::string>{"COM1=/dev/ttyUSB2", "COM2=/dev/ttyUSB10", "COM3=/dev/ttyACM0",
                                        "COM4=/dev/ttyS0", "COM5=/dev/ttyS1", "COM6=/dev/ttyS2",
                                        "COM7=/dev/ttyS10"}));
}

TEST(PortNames, PortsSectionIsTheWholeMapWhenItNamesAPort)
{
    FakeEnvironment env;
    env.entries = {"ttyUSB0", "ttyS0"};
    const IniFile ini =
        IniFile::FromText("[SysInfo]\r\nCom=COM5\r\n[Ports]\r\nCOM5=/dev/pts/7\r\ncom2 = /dev/ttyUSB0\r\n"
                          "Foo=/dev/x\r\nCOMX=/dev/y\r\nCOM7=\r\nCOM5=/dev/other\r\n");
    EXPECT_EQ(Devices(PortMap(ini, env)), (std::vector<std::string>{"COM2=/dev/ttyUSB0", "COM5=/dev/pts/7"}));
    EXPECT_EQ(PortDevice(5, ini, env), "/dev/pts/7");
    EXPECT_EQ(PortDevice(1, ini, env), "");

    // A section without a usable entry leaves the default in force.
    const IniFile empty = IniFile::FromText("[Ports]\r\nFoo=bar\r\n");
    EXPECT_EQ(PortDevice(1, empty, env), "/dev/ttyUSB0");
}

TEST(PortNames, EnumerateAppendsOnlyPortsThatOpenNow)
{
    FakeEnvironment env;
    env.entries = {"ttyUSB0", "ttyUSB1", "ttyS0", "ttyS1"};
    env.openable = {"/dev/ttyUSB1", "/dev/ttyS0"};
    std::vector<std::string> list = {"kept"};
    EnumeratePorts(list, IniFile::FromText(""), env);
    // Numbers follow the devices present, so a busy port keeps its number and no other takes it.
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "COM2", "COM3"}));
}

#ifndef _WIN32
TEST(PortNames, SystemProbeSeesAPseudoTerminalAndItsLock)
{
    SystemPortEnvironment env;
    EXPECT_FALSE(env.CanOpenNow("/dev/rk5100-no-such-device"));

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    EXPECT_TRUE(env.CanOpenNow(slave));

    // Held by another program (here: locked through another descriptor): not listed.
    const int holder = open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(env.CanOpenNow(slave));
    close(holder);
    EXPECT_TRUE(env.CanOpenNow(slave));
    close(master);
}
#endif

}  // namespace
}  // namespace rk
