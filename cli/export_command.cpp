// rk5100-cli export FILE.dat [-o OUT.csv]: the channel list of a data file as CSV, the list
// that spreadsheets and other programming tools exchange.

#include <cstdio>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "core/channels/channel_csv.h"
#include "core/common/atomic_file.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {{"--output", "-o", true}};

int RunExport(const CommandArgs& args);

const Command ExportCommand = {
    "export",
    "export FILE.dat [-o OUT.csv]",
    "Write the 16 channels of a data file as a CSV channel list.",
    "options:\n"
    "  -o, --output FILE  the CSV file to write; an existing file is replaced.\n"
    "                     Without -o the list goes to standard output.\n"
    "\nThe list has the header line\n"
    "  Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,\n"
    "  RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\n"
    "and one row per channel; an empty channel has only its Location. 'import' reads it back.\n"
    "The data file is never changed.\n",
    70,
    RunExport,
};
const CommandRegistration Registration{ExportCommand};

int RunExport(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ExportCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 1)
        return UsageError(ExportCommand,
                          parsed.positional.empty() ? "missing FILE.dat" : "give exactly one FILE.dat");
    const std::string* output = parsed.Value("--output");
    if (output && output->empty())
        return UsageError(ExportCommand, "-o needs a file name");

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, parsed.positional[0]))
        return ExitFailure;
    const std::string csv = ExportChannelsCsv(app.AllData);

    if (!output) {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return std::fflush(stdout) == 0 ? ExitOk : Failure("cannot write the output");
    }
    std::string error;
    if (!WriteFileAtomically(*output, csv.data(), csv.size(), &error))
        return Failure(error.empty() ? "cannot write \"" + *output + "\"" : error);
    std::printf("%s: channels of %s\n", output->c_str(), parsed.positional[0].c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
