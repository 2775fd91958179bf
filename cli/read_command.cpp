// rk5100-cli read (--port COMn | --device PATH) -o FILE.dat: reads the radio as the read
// dialog does, then saves the image as File, Save does.

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/link_transfer.h"
#include "cli/standard_streams.h"
#include "core/common/atomic_file.h"

namespace rk::cli {

namespace {

// `--port` and `--device` pick the link the same way as the other link commands; `--output` names
// the file the image is saved to.
constexpr CliOption Options[] = {
    PortOption,
    DeviceOption,
    {"--output", "-o", true},
};

int RunRead(const CommandArgs& args);

const Command ReadCommand = {
    "read",  "read (--port COMn | --device PATH) -o FILE.dat", CliText::ReadSummary, CliText::ReadDetails, 50,
    RunRead,
};
const CommandRegistration Registration{ReadCommand};

// A file that cannot be written should not wait for the end of a read to say so.
std::string OutputProblem(const std::string& path)
{
    namespace fs = std::filesystem;
    // "-" skips the checks below, because standard output has no folder and cannot be a directory.
    if (IsStandardStream(path))
        return {};
    std::error_code ec;
    // The error_code overloads never throw: a path that cannot be examined simply counts as not a
    // directory.
    if (fs::is_directory(path, ec))
        return Say(CliText::WriteFolder, {path});
    // A bare file name such as "radio.dat" has an empty parent, meaning the current folder, which
    // is not checked.
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        return Say(CliText::FolderMissing, {parent.string()});
    // Past the folder checks, the answer is whatever SaveProblem gives; an empty string means the
    // path may be written.
    return SaveProblem(path);
}

int RunRead(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ReadCommand, args, Options, parsed, exitCode))
        return exitCode;
    // A file named without -o, as in "read --port COM3 radio.dat", is refused, and the message
    // names the file.
    if (!parsed.positional.empty())
        return UsageError(ReadCommand, Say(CliText::FileGoesAfterOutput, {parsed.positional[0]}));
    LinkTarget target;
    if (!ParseLinkTarget(ReadCommand, parsed, target, exitCode))
        return exitCode;
    const std::string* output = parsed.Value("--output");
    if (!output || output->empty())
        return UsageError(ReadCommand, Say(CliText::MissingArgument, {"-o FILE.dat"}));
    // This runs before StartProgram and the transfer, so a bad output path fails without ever
    // opening the link.
    if (const std::string problem = OutputProblem(*output); !problem.empty())
        return Failure(Say(CliText::NothingRead, {problem}));

    AppState app;
    StartProgram(app);
    std::string opened;
    // `opened` is filled by RunTransfer and is later shown in the ReadFrom status line.
    if (const int result = RunTransfer(app, Transfer::Read, target, false, opened); result != ExitOk)
        return result;
    // Only a transfer that returned ExitOk reaches the save, so a failed read never touches the
    // output file.
    if (!SaveDataFile(app, *output))
        return ExitFailure;
    const ProgramData& all = app.AllData;
    // StatusStream may give null, and then nothing is reported.
    if (std::FILE* status = StatusStream())
        std::fprintf(status, "%s: %s\n", OutputName(*output).c_str(),
                     Say(CliText::ReadFrom, {opened, all.ModelName, all.BandText}).c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
