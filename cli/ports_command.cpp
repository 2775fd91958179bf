// rk5100-cli ports: the serial ports that can be opened now, each with its device.

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_texts.h"
#include "cli/json_writer.h"
#include "core/app/app_state.h"
#include "core/link/port_names.h"
#include "core/link/port_number.h"
#include "core/state/sys_info.h"

#ifndef _WIN32
#include <unistd.h>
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
#ifndef _WIN32
    const IniFile sysInfo = IniFile::Load(configDir + SysInfoFileName);
    for (const PortDeviceEntry& p : PortMap(sysInfo, SystemPortEnvironment())) {
        // Built-in UARTs are mostly placeholders without hardware; they would only add noise.
        if (p.device.rfind("/dev/ttyS", 0) == 0 && ConfiguredPorts(sysInfo).empty())
            continue;
        if (::access(p.device.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
            devices.push_back(p.device);
    }
#else
    (void)configDir;
#endif
    return devices;
}

int RunPorts(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    constexpr CliOption Options[] = {JsonOption};
    if (!ParseCommandArgs(PortsCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (!parsed.positional.empty())
        return UsageError(PortsCommand, Say(CliText::UnexpectedArgument, {parsed.positional[0]}));

    // The settings file's [Ports] section names the ports, as in the desktop program.
    const std::string configDir = CurrentAppPaths().ConfigDir;
    std::vector<std::string> names;
    EnumeratePorts(names, configDir);
    const std::vector<std::string> denied = DevicesWithoutPermission(configDir);
    if (parsed.Has(JsonOption.name)) {
        std::vector<std::string> ports, deniedJson;
        for (const std::string& name : names)
            ports.push_back(JsonObject()
                                .String("port", name)
                                .String("device", PortDevice(PortNumberOf(name).value_or(0), configDir))
                                .Compact());
        for (const std::string& d : denied)
            deniedJson.push_back(JsonString(d));
        std::printf("%s\n",
                    JsonObject()
                        .Raw("ports", JsonArrayLines(ports, 2))
                        .Raw("no_permission", JsonArrayCompact(deniedJson))
                        .Pretty()
                        .c_str());
        return ExitOk;
    }
    for (const std::string& name : names)
        std::printf("%-6s %s\n", name.c_str(), PortDevice(PortNumberOf(name).value_or(0), configDir).c_str());
    if (names.empty())
        std::fprintf(stderr, "%s\n", Say(CliText::NoPortNow).c_str());
    if (!denied.empty()) {
        std::string devices;
        for (const std::string& d : denied)
            devices += (devices.empty() ? "" : " ") + d;
        std::fprintf(stderr, "%s\n", Say(CliText::MayNotOpen, {devices}).c_str());
    }
    if (names.empty() || !denied.empty())
        std::fprintf(stderr, "%s\n", Say(CliText::PortsReadme).c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
