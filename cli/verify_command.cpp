// rk5100-cli verify (--port COMn | --device PATH)... FILE.dat: reads every radio given and
// compares it with what a write of the file would send.

#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/link_transfer.h"
#include "cli/radio_fleet.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {
    FleetPortOption,
    FleetDeviceOption,
    JsonOption,
};

// Declared ahead so VerifyCommand can name it as its handler.
int RunVerify(const CommandArgs& args);

const Command VerifyCommand = {
    "verify",
    "verify (--port COMn | --device PATH)... FILE.dat [--json]",
    CliText::VerifySummary,
    CliText::VerifyDetails,
    65,
    RunVerify,
};
const CommandRegistration Registration{VerifyCommand};

// Checks every argument before anything is loaded: first the options, then exactly one file (a
// missing file and a surplus one get different messages), then the radio targets. Only then does
// it start the program state, open the data file and compare each radio with it, returning the
// result as the exit code.
int RunVerify(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(VerifyCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 1)
        return UsageError(VerifyCommand,
                          parsed.positional.empty() ? Say(CliText::MissingArgument, {"FILE.dat"})
                                                    : Say(CliText::OneArgument, {"FILE.dat"}));
    std::vector<LinkTarget> targets;
    if (!ParseLinkTargets(VerifyCommand, parsed, targets, exitCode))
        return exitCode;

    const std::string& path = parsed.positional[0];
    AppState app;
    StartProgram(app);
    // A file that cannot be opened ends the run with ExitFailure before any radio is contacted.
    if (!OpenDataFile(app, path))
        return ExitFailure;
    return VerifyRadios(app, targets, path, parsed.Has(JsonOption.name));
}

}  // namespace

}  // namespace rk::cli
