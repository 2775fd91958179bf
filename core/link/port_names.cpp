/*
 * Maps COM numbers to serial devices and probes whether each device can be used. A non-empty
 * [Ports] section of SysInfo is the whole map. Otherwise the device directory's entries are
 * numbered by family. PortDevice and EnumeratePorts rebuild the map on each call, through a
 * PortEnvironment, so tests can give their own machine. KeepPortOnItsCable rewrites a configured
 * entry to its stable name. On Windows the COM names are the devices themselves, probed directly.
 */
#include "core/link/port_names.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "core/link/port_number.h"
#include "core/state/sys_info.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif
#endif

namespace rk {

namespace {

using SysInfoKeys::PortsSection;
constexpr std::string_view DeviceDir = "/dev/";
// Device families in the order they are numbered: USB serial adapters (the usual programming
// cable) first, built-in UARTs last.
constexpr std::array<std::string_view, 3> Families = {"ttyUSB", "ttyACM", "ttyS"};

// The number after `prefix` when the name is exactly prefix + digits.
bool DeviceIndex(std::string_view name, std::string_view prefix, long& index)
{
    // The digit part must have one to six characters, so the index cannot overflow a long. With
    // prefix "ttyUSB", "ttyUSB12" gives 12, while "ttyUSB" alone and "ttyUSB1a" give false.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 ||
        name.substr(0, prefix.size()) != prefix)
        return false;
    index = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return false;
        index = index * 10 + (c - '0');
    }
    return true;
}

bool IsComKey(std::string_view key)
{
    // OR-ing 0x20 lowercases an ASCII letter, so "COM", "Com" and "com" all match, but only when
    // something follows them.
    return key.size() > 3 && (key[0] | 0x20) == 'c' && (key[1] | 0x20) == 'o' && (key[2] | 0x20) == 'm';
}

std::string PortName(int number)
{
    return "COM" + std::to_string(number);
}

}  // namespace

std::vector<PortDeviceEntry> ConfiguredPorts(const IniFile& sysInfo)
{
    std::vector<PortDeviceEntry> ports;
    // Keys are read in file order, so of two keys with the same number the earlier one is kept.
    // The stable sort then orders the map by number.
    for (const std::string& key : sysInfo.Keys(PortsSection)) {
        if (!IsComKey(key))
            continue;
        const auto number = PortNumberOf(key);
        const std::string device = sysInfo.ReadString(PortsSection, key, "");
        // A key whose number does not parse, or whose value is empty, maps nothing.
        if (!number || device.empty())
            continue;
        const bool taken = std::any_of(ports.begin(), ports.end(),
                                       [&](const PortDeviceEntry& p) { return p.number == *number; });
        if (!taken)
            ports.push_back({*number, device});
    }
    std::stable_sort(ports.begin(), ports.end(),
                     [](const PortDeviceEntry& a, const PortDeviceEntry& b) { return a.number < b.number; });
    return ports;
}

std::vector<PortDeviceEntry> DefaultPorts(const std::vector<std::string>& deviceEntries)
{
    std::vector<PortDeviceEntry> ports;
    // Numbers run on across the families. For the entries ttyS0, ttyUSB1, ttyACM0 and ttyUSB0, the
    // map is COM1 /dev/ttyUSB0, COM2 /dev/ttyUSB1, COM3 /dev/ttyACM0 and COM4 /dev/ttyS0.
    for (std::string_view family : Families) {
        std::vector<std::pair<long, std::string>> found;
        for (const std::string& name : deviceEntries) {
            long index = 0;
            if (DeviceIndex(name, family, index))
                found.emplace_back(index, name);
        }
        std::sort(found.begin(), found.end());
        for (const auto& [index, name] : found)
            ports.push_back({static_cast<int>(ports.size()) + 1, std::string(DeviceDir) + name});
    }
    return ports;
}

std::vector<PortDeviceEntry> PortMap(const IniFile& sysInfo, const PortEnvironment& env)
{
    std::vector<PortDeviceEntry> configured = ConfiguredPorts(sysInfo);
    // A configured map is returned without listing the device directory.
    if (!configured.empty())
        return configured;
    return DefaultPorts(env.DeviceEntries());
}

std::string PortDevice(int number, const IniFile& sysInfo, const PortEnvironment& env)
{
    for (const PortDeviceEntry& p : PortMap(sysInfo, env))
        if (p.number == number)
            return p.device;
    return std::string();
}

void EnumeratePorts(std::vector<std::string>& list, const IniFile& sysInfo, const PortEnvironment& env)
{
    // Only ports whose device passes CanOpenNow are appended, so a busy or absent mapped device is
    // left out of the list.
    for (const PortDeviceEntry& p : PortMap(sysInfo, env))
        if (env.CanOpenNow(p.device))
            list.push_back(PortName(p.number));
}

std::string PreferredDevicePath(const std::string& device, const PortEnvironment& env)
{
    std::string stable = env.StableName(device);
    return stable.empty() ? device : stable;
}

// The settings file is loaded fresh on each call. Nothing is written when the number is not
// configured, when the device has no stable name, or when the device already is that name.
bool KeepPortOnItsCable(int number, const std::string& sysInfoPath, const PortEnvironment& env)
{
    const IniFile sysInfo = IniFile::Load(sysInfoPath);
    for (const PortDeviceEntry& p : ConfiguredPorts(sysInfo)) {
        if (p.number != number)
            continue;
        const std::string stable = env.StableName(p.device);
        if (stable.empty() || stable == p.device)
            return true;
        // The key as the file spells it: the first entry of the number, the one that counts.
        for (const std::string& key : sysInfo.Keys(PortsSection))
            if (IsComKey(key) && PortNumberOf(key) == number &&
                !sysInfo.ReadString(PortsSection, key, "").empty())
                return WriteIniString(sysInfoPath, PortsSection, key, stable);
    }
    return true;
}

#ifdef _WIN32

std::string SystemPortEnvironment::StableName(const std::string&) const
{
    return {};
}

PortAvailability AvailabilityOf(const std::string& device, const PortEnvironment& env)
{
    return env.CanOpenNow(device) ? PortAvailability::Ready : PortAvailability::Busy;
}

std::vector<std::string> SystemPortEnvironment::DeviceEntries() const
{
    return {};
}

bool SystemPortEnvironment::CanOpenNow(const std::string& device) const
{
    // Opened without sharing: a port held by another program fails here.
    const std::string path = "\\\\.\\" + device;
    // A share mode of 0 asks for exclusive access.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

std::string PortDevice(int number, const std::string&)
{
    return PortName(number);
}

void EnumeratePorts(std::vector<std::string>& list, const std::string&)
{
    SystemPortEnvironment env;
    // Probes COM1 to COM256, one open attempt each.
    for (int n = 1; n <= 256; ++n)
        if (env.CanOpenNow(PortName(n)))
            list.push_back(PortName(n));
}

#else

std::string SystemPortEnvironment::StableName(const std::string& device) const
{
    return StablePortName(device, byIdDir_);
}

std::vector<std::string> SystemPortEnvironment::DeviceEntries() const
{
    std::vector<std::string> names;
    const std::string dir(DeviceDir);
    // Lists every name, including "." and ".."; DefaultPorts keeps only the serial families. A
    // directory that cannot be opened gives an empty list.
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            names.emplace_back(e->d_name);
        closedir(d);
    }
    return names;
}

namespace {

// Non-blocking, so a modem line without carrier does not hang the probe; a port another
// program opened in exclusive mode (TIOCEXCL) fails here already.
int OpenProbe(const std::string& device)
{
    return ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// The kernel creates ttyS nodes for UARTs that are not there.
bool PlaceholderUart([[maybe_unused]] int fd, [[maybe_unused]] const std::string& device)
{
#ifdef __linux__
    // With no slash, rfind returns npos and npos + 1 wraps to 0, so the whole name is used.
    const std::string_view base = std::string_view(device).substr(device.rfind('/') + 1);
    if (base.substr(0, 4) == "ttyS") {
        serial_struct info{};
        // A ttyS node whose driver reports PORT_UNKNOWN has no UART behind it. A failing ioctl
        // counts as a real port.
        if (ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN)
            return true;
    }
#endif
    return false;
}

}  // namespace

bool SystemPortEnvironment::CanOpenNow(const std::string& device) const
{
    const int fd = OpenProbe(device);
    if (fd < 0)
        return false;
    bool usable = !PlaceholderUart(fd, device);
    // A program that locks the device with flock holds it too.
    if (usable && flock(fd, LOCK_EX | LOCK_NB) != 0)
        usable = false;
    ::close(fd);  // also releases the probe's lock
    return usable;
}

PortAvailability AvailabilityOf(const std::string& device, const PortEnvironment& env)
{
    if (env.CanOpenNow(device))
        return PortAvailability::Ready;
    // The probe does not say why it failed, so the device is opened again to read errno. Any other
    // errno counts as missing.
    const int fd = OpenProbe(device);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return PortAvailability::Denied;
        if (errno == EBUSY)
            return PortAvailability::Busy;
        return PortAvailability::Missing;  // no node, or nothing behind it
    }
    // The device opens, so the probe was refused by a placeholder UART or by a lock or exclusive
    // holder.
    const bool placeholder = PlaceholderUart(fd, device);
    ::close(fd);
    // It opens, yet the probe refused it: another program holds it (a lock, exclusive mode).
    return placeholder ? PortAvailability::Missing : PortAvailability::Busy;
}

std::string PortDevice(int number, const std::string& configDir)
{
    // Reads SysInfo.Ini from disk on every call.
    return PortDevice(number, IniFile::Load(SysInfoPath(configDir)), SystemPortEnvironment());
}

void EnumeratePorts(std::vector<std::string>& list, const std::string& configDir)
{
    EnumeratePorts(list, IniFile::Load(SysInfoPath(configDir)), SystemPortEnvironment());
}

#endif

}  // namespace rk
