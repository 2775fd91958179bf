#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/link/port_names.h"
#include "core/link/port_number.h"
#include "core/link/stable_port_name.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>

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

#ifndef _WIN32

// A stand-in for /dev: device nodes (plain files will do) and a by-id folder of links to them,
// as udev makes for USB serial cables.
struct FakeDevices {
    test::TempDir dir;
    std::string byId = dir / "by-id/";
    FakeDevices()
    {
        std::filesystem::create_directory(dir / "by-id");
        for (const char* node : {"ttyUSB0", "ttyUSB1", "ttyS0"})
            std::ofstream(dir / node) << "";
        Link("usb-Maker_Cable_B2-if00-port0", "../ttyUSB1");
        Link("usb-Maker_Cable_A1-if00-port0", "../ttyUSB0");
    }
    void Link(const std::string& name, const std::string& target)
    {
        std::filesystem::create_symlink(target, dir / ("by-id/" + name));
    }
    std::string Node(const std::string& name) const { return dir / name; }
};

TEST(StablePortName, TheByIdLinkOfTheDeviceOrNothing)
{
    FakeDevices d;
    d.Link("usb-Maker_Cable_A0-if00-port0", "../ttyUSB0");  // a second link: the first by name wins
    const struct {
        std::string device, byIdDir, expected;
    } cases[] = {
        {d.Node("ttyUSB0"), d.byId, d.byId + "usb-Maker_Cable_A0-if00-port0"},
        {d.Node("ttyUSB1"), d.byId, d.byId + "usb-Maker_Cable_B2-if00-port0"},
        {d.Node("ttyS0"), d.byId, ""},    // a built-in port has none
        {d.Node("ttyUSB9"), d.byId, ""},  // no such device
        {d.byId + "usb-Maker_Cable_B2-if00-port0", d.byId, d.byId + "usb-Maker_Cable_B2-if00-port0"},
        {d.Node("ttyUSB0"), d.dir / "none/", ""},  // no by-id folder (no USB serial cable at all)
    };
    for (const auto& c : cases)
        EXPECT_EQ(StablePortName(c.device, c.byIdDir), c.expected) << c.device;
    EXPECT_EQ(PreferredDevicePath(d.Node("ttyS0"), SystemPortEnvironment(d.byId)), d.Node("ttyS0"));
    EXPECT_EQ(PreferredDevicePath(d.Node("ttyUSB1"), SystemPortEnvironment(d.byId)),
              d.byId + "usb-Maker_Cable_B2-if00-port0");
}

// Why a port the dialog lists cannot be used, from what the system says when it is opened.
TEST(PortAvailability, ReadyBusyForbiddenOrMissing)
{
    FakeDevices d;
    FakeEnvironment env;
    env.openable = {d.Node("ttyUSB0")};
    std::filesystem::permissions(d.Node("ttyS0"), std::filesystem::perms::none);
    const bool root = ::geteuid() == 0;  // root opens anything
    const struct {
        std::string device;
        PortAvailability expected;
    } cases[] = {
        {d.Node("ttyUSB0"), PortAvailability::Ready},
        {d.Node("ttyUSB1"), PortAvailability::Busy},  // it opens, yet the probe refused it
        {d.Node("ttyS0"), root ? PortAvailability::Busy : PortAvailability::Denied},
        {d.Node("ttyUSB9"), PortAvailability::Missing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AvailabilityOf(c.device, env), c.expected) << c.device;
}

// Choosing a port points its [Ports] entry at the name that follows the cable; entries without
// one, other entries and the rest of the file stay as they were.
TEST(StablePortName, ChoosingAPortKeepsItOnItsCable)
{
    FakeDevices d;
    const std::string sysInfo = d.dir / "SysInfo.Ini";
    std::ofstream(sysInfo) << "[SysInfo]\nCom=COM3\n[Ports]\ncom3=" << d.Node("ttyUSB1")
                           << "\nCOM4=" << d.Node("ttyS0") << "\nCOM5=" << d.Node("ttyUSB0") << "\n";
    const SystemPortEnvironment env(d.byId);
    for (int number : {3, 4, 6})
        EXPECT_TRUE(KeepPortOnItsCable(number, sysInfo, env));
    const IniFile after = IniFile::Load(sysInfo);
    EXPECT_EQ(Devices(ConfiguredPorts(after)),
              (std::vector<std::string>{"COM3=" + d.byId + "usb-Maker_Cable_B2-if00-port0",
                                        "COM4=" + d.Node("ttyS0"), "COM5=" + d.Node("ttyUSB0")}));
    EXPECT_EQ(after.ReadString("SysInfo", "Com", ""), "COM3");

    // After a replug the cable's node has another number; the COM name still leads to it.
    std::filesystem::remove(d.dir / "by-id/usb-Maker_Cable_B2-if00-port0");
    std::ofstream(d.dir / "ttyUSB7") << "";
    d.Link("usb-Maker_Cable_B2-if00-port0", "../ttyUSB7");
    EXPECT_EQ(std::filesystem::canonical(PortDevice(3, after, env)),
              std::filesystem::canonical(d.Node("ttyUSB7")));
}

#endif

}  // namespace
}  // namespace rk
