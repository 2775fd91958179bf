#pragma once
// Port names: users see and store "COM" + number on every platform. On Linux a number stands
// for a serial device:
//  - a [Ports] section of SysInfo.Ini that names at least one port (COM5=/dev/ttyUSB0) is the
//    whole map; it is also how a COM name is pointed at a pseudo-terminal;
//  - otherwise the serial devices present, /dev/ttyUSB*, then /dev/ttyACM*, then /dev/ttyS*
//    (each group in numeric order), are numbered COM1, COM2, ... A USB programming cable is
//    thus COM1 without any configuration.
// On Windows the names are the system's own COM ports.

#include <string>
#include <vector>

#include "core/common/ini_file.h"
#include "core/link/stable_port_name.h"

namespace rk {

struct PortDeviceEntry {
    int number;          // COM<number>
    std::string device;  // "/dev/ttyUSB0"
};

// What the port map needs from the machine; tests give their own.
class PortEnvironment {
public:
    virtual ~PortEnvironment() = default;
    // The names in the device directory ("ttyUSB0", "ttyS1", "null", ...).
    virtual std::vector<std::string> DeviceEntries() const = 0;
    // The device can be opened now: it opens, it is no serial device without a UART behind
    // it, and no other program holds it.
    virtual bool CanOpenNow(const std::string& device) const = 0;
    // The name that follows the device's cable (core/link/stable_port_name.h); "" when it has none.
    virtual std::string StableName(const std::string&) const { return {}; }
};

// /dev and a non-blocking open probe (flock and exclusive-mode aware); the stable names from
// `byIdDir` (tests give a folder of their own).
class SystemPortEnvironment : public PortEnvironment {
public:
    explicit SystemPortEnvironment(std::string byIdDir = SerialByIdDir) : byIdDir_(std::move(byIdDir)) {}
    std::vector<std::string> DeviceEntries() const override;
    bool CanOpenNow(const std::string& device) const override;
    std::string StableName(const std::string& device) const override;

private:
    std::string byIdDir_;
};

// The [Ports] entries that name a port and a device, in port order; of two entries for one
// number the first wins.
std::vector<PortDeviceEntry> ConfiguredPorts(const IniFile& sysInfo);
// The default numbering of the serial devices among `deviceEntries`.
std::vector<PortDeviceEntry> DefaultPorts(const std::vector<std::string>& deviceEntries);
// [Ports] when it names a port, otherwise the default; in port order.
std::vector<PortDeviceEntry> PortMap(const IniFile& sysInfo, const PortEnvironment& env);

// The device of port `number`; empty when no device has that number.
std::string PortDevice(int number, const IniFile& sysInfo, const PortEnvironment& env);
// Appends "COM<n>" for every mapped port that can be opened now, in port order; the list is
// not cleared first.
void EnumeratePorts(std::vector<std::string>& list, const IniFile& sysInfo, const PortEnvironment& env);

// The path to show and keep for a device: its stable name when it has one, else the device.
std::string PreferredDevicePath(const std::string& device, const PortEnvironment& env);

// The user chose port `number`: when [Ports] of the settings file at `sysInfoPath` points it
// at a device node that has a stable name, the entry is rewritten to that name, so the COM name
// keeps leading to the same cable after a replug. Anything else stays. False only when the
// file could not be written.
bool KeepPortOnItsCable(int number, const std::string& sysInfoPath, const PortEnvironment& env);

// Whether a device can be used now, and if not, the reason a user can act on.
enum class PortAvailability {
    Ready,    // it can be opened now
    Busy,     // it is there, but another program holds it (or it cannot be opened otherwise)
    Denied,   // this user may not open it (the serial group, a udev rule)
    Missing,  // there is no such device
};
PortAvailability AvailabilityOf(const std::string& device, const PortEnvironment& env);

// The same on the running machine, with <configDir>SysInfo.Ini (configDir ends with a separator).
// On Windows the device of port n is "COMn" and the ports are probed as the system names them.
std::string PortDevice(int number, const std::string& configDir);
void EnumeratePorts(std::vector<std::string>& list, const std::string& configDir);

}  // namespace rk
