// rk5100-cli ports: the serial ports that can be opened now, each with its device.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_texts.h"
#include "cli/json_writer.h"
#include "core/app/app_state.h"
#include "core/link/port_names.h"
#include "core/link/port_number.h"
#include "core/state/sys_info.h"

#ifdef RK_HAVE_LINK
#include "link_qt/serial_cable.h"
#endif

namespace rk::cli {

namespace {

int RunPorts(const CommandArgs& args);

const Command PortsCommand = {
    "ports", "ports [--json]", CliText::PortsSummary, CliText::PortsDetails, 40, RunPorts,
};
const CommandRegistration Registration{PortsCommand};

// Mapped devices that exist but that this user may not open: the usual reason a plugged
// cable does not show up.
std::vector<std::string> DevicesWithoutPermission(const std::string& configDir)
{
    std::vector<std::string> devices;
    // SysInfo.Ini is read from the config dir; the COM map pairs each port name with its device.
    const IniFile sysInfo = IniFile::Load(configDir + SysInfoFileName);
    const SystemPortEnvironment env;
    // /dev/ttyS devices are skipped only when ConfiguredPorts is empty, so a configured list keeps
    // them.
    for (const PortDeviceEntry& p : PortMap(sysInfo, env)) {
        // Built-in UARTs are mostly placeholders without hardware; they would only add noise.
        if (p.device.rfind("/dev/ttyS", 0) == 0 && ConfiguredPorts(sysInfo).empty())
            continue;
        // Only Denied entries are kept; devices in any other availability state are left out.
        if (AvailabilityOf(p.device, env) == PortAvailability::Denied)
            devices.push_back(p.device);
    }
    return devices;
}

// The cable behind a device, as far as the system knows it.
struct Cable {
    std::string manufacturer, product, serialNumber, text;
};

Cable CableFor(const std::string& device)
{
#ifdef RK_HAVE_LINK
    // Without RK_HAVE_LINK every Cable is empty, so text lines get no cable text and the JSON
    // cable fields get no value.
    const SerialCable cable = CableOf(device);
    return {cable.manufacturer, cable.product, cable.serialNumber, CableText(cable)};
#else
    (void)device;
    return {};
#endif
}

int RunPorts(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    constexpr CliOption Options[] = {JsonOption};
    if (!ParseCommandArgs(PortsCommand, args, Options, parsed, exitCode))
        return exitCode;
    // ports takes no file or other positional argument.
    if (!parsed.positional.empty())
        return UsageError(PortsCommand, Say(CliText::UnexpectedArgument, {parsed.positional[0]}));

    // The settings file's [Ports] section names the ports, as in the desktop program.
    const std::string configDir = CurrentAppPaths().ConfigDir;
    std::vector<std::string> names;
    EnumeratePorts(names, configDir);
    const std::vector<std::string> denied = DevicesWithoutPermission(configDir);
    const SystemPortEnvironment env;
    struct Listed {
        std::string name, node, shown;
        Cable cable;
    };
    std::vector<Listed> listed;
    for (const std::string& name : names) {
        // A name whose number cannot be read passes 0 to PortDevice.
        const std::string node = PortDevice(PortNumberOf(name).value_or(0), configDir);
        // node keeps the device path from the map for JSON's "node"; shown is
        // PreferredDevicePath's form, used for "device" and the text lines.
        listed.push_back({name, node, PreferredDevicePath(node, env), CableFor(node)});
    }
    if (parsed.Has(JsonOption.name)) {
        // Unknown cable fields become nullopt rather than empty strings.
        auto text = [](const std::string& t) {
            return t.empty() ? std::nullopt : std::optional<std::string>(t);
        };
        std::vector<std::string> ports, deniedJson;
        for (const Listed& p : listed)
            ports.push_back(JsonObject()
                                .String("port", p.name)
                                .String("device", p.shown)
                                .String("node", p.node)
                                .OptionalString("manufacturer", text(p.cable.manufacturer))
                                .OptionalString("product", text(p.cable.product))
                                .OptionalString("serial_number", text(p.cable.serialNumber))
                                .Compact());
        for (const std::string& d : denied)
            deniedJson.push_back(JsonString(d));
        // JSON mode returns before the stderr hints, so no ports or no denied devices show only as
        // empty arrays.
        std::printf("%s\n",
                    JsonObject()
                        .Raw("ports", JsonArrayLines(ports, 2))
                        .Raw("no_permission", JsonArrayCompact(deniedJson))
                        .Pretty()
                        .c_str());
        return ExitOk;
    }
    for (const Listed& p : listed) {
        const std::string& cable = p.cable.text;
        // The name is padded to six columns, and the cable text follows two spaces only when it is
        // known.
        std::printf("%-6s %s%s%s\n", p.name.c_str(), p.shown.c_str(), cable.empty() ? "" : "  ",
                    cable.c_str());
    }
    if (names.empty())
        std::fprintf(stderr, "%s\n", Say(CliText::NoPortNow).c_str());
    if (!denied.empty()) {
        std::string devices;
        for (const std::string& d : denied)
            devices += (devices.empty() ? "" : " ") + d;
        std::fprintf(stderr, "%s\n", Say(CliText::MayNotOpen, {devices}).c_str());
    }
    // The readme hint follows either problem; the exit code stays ExitOk even when no port is
    // listed.
    if (names.empty() || !denied.empty())
        std::fprintf(stderr, "%s\n", Say(CliText::PortsReadme).c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
