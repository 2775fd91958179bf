// rk5100-cli read (--port COMn | --device PATH) -o FILE.dat: reads the radio as the read
// dialog does, then saves the image as File, Save does.

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/link_transfer.h"
#include "cli/standard_streams.h"
#include "core/common/atomic_file.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {
    PortOption,
    DeviceOption,
    {"--output", "-o", true},
};

int RunRead(const CommandArgs& args);

const std::string ReadDetails = std::string("options:\n") + std::string(PortOptionsHelp) +
    "  -o, --output FILE  the data file to write; an existing file is replaced, but only\n"
    "                     after a complete read; a read-only file never. -o - writes it\n"
    "                     to standard output.\n"
    "\nThe read runs as Program, Read From Radio does: the radio's model and band become\n"
    "those of the file. A progress bar is shown on stderr when it is a terminal. When the read\n"
    "fails, the message the program would show is printed as \"error: <Key>: <text>\" and no\n"
    "file is written.\n";

const Command ReadCommand = {
    "read",
    "read (--port COMn | --device PATH) -o FILE.dat",
    "Read the radio over a serial port and save its image as a data file.",
    ReadDetails,
    50,
    RunRead,
};
const CommandRegistration Registration{ReadCommand};

// A file that cannot be written should not wait for the end of a read to say so.
std::string OutputProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    if (IsStandardStream(path))
        return {};
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return "cannot write \"" + path + "\": it is a folder";
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return "cannot write: the folder \"" + parent.string() + "\" does not exist";
    return SaveProblem(path);
}

int RunRead(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ReadCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (!parsed.positional.empty())
        return UsageError(ReadCommand,
                          "unexpected argument \"" + parsed.positional[0] + "\" (the file goes after -o)");
    LinkTarget target;
    if (!ParseLinkTarget(ReadCommand, parsed, target, exitCode))
        return exitCode;
    const std::string* output = parsed.Value("--output");
    if (!output || output->empty())
        return UsageError(ReadCommand, "missing -o FILE.dat");
    if (const std::string problem = OutputProblem(*output); !problem.empty())
        return Failure(problem + "; nothing was read");

    AppState app;
    StartProgram(app);
    std::string opened;
    if (const int result = RunTransfer(app, Transfer::Read, target, false, opened); result != ExitOk)
        return result;
    if (!SaveDataFile(app, *output))
        return ExitFailure;
    const TALL& all = app.AllData;
    if (std::FILE* status = StatusStream())
        std::fprintf(status, "%s: read from %s, %s, %s\n", OutputName(*output).c_str(), opened.c_str(),
                     all.ModelName.c_str(), all.BandText.c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
