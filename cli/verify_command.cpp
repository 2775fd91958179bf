// rk5100-cli verify (--port COMn | --device PATH)... FILE.dat: reads every radio given and
// compares it with what a write of the file would send.

#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/link_transfer.h"
#include "cli/radio_fleet.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {
    FleetPortOption,
    FleetDeviceOption,
    JsonOption,
};

int RunVerify(const CommandArgs& args);

const std::string VerifyDetails = std::string("options:\n") + std::string(PortOptionsHelp) +
    "                     Give --port or --device once per radio: all are read at once.\n"
    "\nEach radio is read as Program, Read From Radio does (the radio is not changed) and\n"
    "compared with every byte a write of the file would send, the write time aside (a write\n"
    "stamps it anew). Each difference is one line on stdout, as 'rk5100-cli diff' shows it:\n"
    "the channel and field, the setting, or the byte, then the radio's value -> the file's.\n"
    "\nexit codes: 0 every radio holds what the file holds, 3 a radio differs, 1 a radio could\n"
    "not be read (the message the program would show is printed as \"error: <Key>: <text>\").\n"
    "With several radios every line starts with the radio's port, all on stdout.\n"
    "\n  --json             one JSON line per radio, in the order they finished:\n"
    "                     {\"port\", \"device\", \"file\", \"ok\", \"same\", \"differences\", \"error\"}\n"
    "                     (see the README)\n";

const Command VerifyCommand = {
    "verify",
    "verify (--port COMn | --device PATH)... FILE.dat [--json]",
    "Read radios and compare them with a data file.",
    VerifyDetails,
    65,
    RunVerify,
};
const CommandRegistration Registration{VerifyCommand};

int RunVerify(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(VerifyCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 1)
        return UsageError(VerifyCommand,
                          parsed.positional.empty() ? "missing FILE.dat" : "give exactly one FILE.dat");
    std::vector<LinkTarget> targets;
    if (!ParseLinkTargets(VerifyCommand, parsed, targets, exitCode))
        return exitCode;

    const std::string& path = parsed.positional[0];
    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;
    return VerifyRadios(app, targets, path, parsed.Has(JsonOption.name));
}

}  // namespace

}  // namespace rk::cli
