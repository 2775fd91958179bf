// rk5100-cli export FILE.dat [-o OUT.csv]: the channel list of a data file as CSV, the list
// that spreadsheets and other programming tools exchange.

#include <cstdio>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/standard_streams.h"
#include "core/channels/channel_csv.h"

namespace rk::cli {

namespace {

// The only option. Its value names the CSV target.
constexpr CliOption Options[] = {{"--output", "-o", true}};

int RunExport(const CommandArgs& args);

const Command ExportCommand = {
    "export", "export FILE.dat [-o OUT.csv]", CliText::ExportSummary, CliText::ExportDetails, 70, RunExport,
};
const CommandRegistration Registration{ExportCommand};

int RunExport(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ExportCommand, args, Options, parsed, exitCode))
        return exitCode;
    // Exactly one data file is required. Zero and two or more get different usage messages.
    if (parsed.positional.size() != 1)
        return UsageError(ExportCommand,
                          parsed.positional.empty() ? Say(CliText::MissingArgument, {"FILE.dat"})
                                                    : Say(CliText::OneArgument, {"FILE.dat"}));
    const std::string* output = parsed.Value("--output");
    // "-o" with an empty value is a usage error rather than a silent fallback to standard output.
    if (output && output->empty())
        return UsageError(ExportCommand, Say(CliText::OutputNeedsName));
    // Without -o the CSV is written to "-", which the status check below treats as a standard
    // stream.
    const std::string target = output ? *output : "-";
    // Checked against the input data file before anything is opened, so a clash ends as a usage
    // error with nothing read or written.
    if (const std::string clash = OutputClash(target, {parsed.positional[0]}); !clash.empty())
        return UsageError(ExportCommand, clash);

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, parsed.positional[0]))
        return ExitFailure;
    const std::string csv = ExportChannelsCsv(app.AllData);

    if (!WriteOutput(target, csv))
        return ExitFailure;
    // The status line is printed only when the CSV went to a named file, so standard output
    // carries nothing but the CSV.
    if (std::FILE* status = StatusStream(); status && !IsStandardStream(target))
        std::fprintf(status, "%s: %s\n", target.c_str(),
                     Say(CliText::ChannelsOf, {InputName(parsed.positional[0])}).c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
