// rk5100-cli diff A.dat B.dat [--json]: what differs between two data files, channel field by
// field, function settings by name and other bytes by offset.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/difference_output.h"
#include "cli/json_writer.h"
#include "core/compare/image_diff.h"
#include "core/print/report_rows.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {JsonOption};

int RunDiff(const CommandArgs& args);

const Command DiffCommand = {
    "diff", "diff A.dat B.dat [--json]", CliText::DiffSummary, CliText::DiffDetails, 32, RunDiff,
};
const CommandRegistration Registration{DiffCommand};

int RunDiff(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(DiffCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 2)
        return UsageError(DiffCommand,
                          parsed.positional.size() < 2 ? Say(CliText::TwoDataFiles)
                                                       : Say(CliText::ExactlyTwoDataFiles));

    // Each file in a state of its own, as if each were opened in a program of its own.
    AppState a, b;
    StartProgram(a);
    StartProgram(b);
    if (!OpenDataFile(a, parsed.positional[0]) || !OpenDataFile(b, parsed.positional[1]))
        return ExitFailure;

    // Settings named as the Function Setting window names them in the run's language.
    const IniFile languageFile = CurrentLanguageFile(a.AllData);
    const std::vector<ImageDifference> differences =
        CompareImages(a.AllData.Image, b.AllData.Image, a.Messages, CompareScope::DataFiles, &languageFile);
    if (parsed.Has(JsonOption.name)) {
        std::vector<std::string> objects;
        for (const ImageDifference& d : differences)
            objects.push_back(DifferenceJson(d));
        std::printf("%s\n", JsonArrayLines(objects, 0).c_str());
    } else {
        for (const ImageDifference& d : differences)
            std::printf("%s\n", DifferenceText(d, a.Messages, languageFile).c_str());
    }
    if (std::fflush(stdout) != 0)
        return Failure(Say(CliText::CannotWriteOutput));
    return differences.empty() ? ExitOk : ExitDifferent;
}

}  // namespace

}  // namespace rk::cli
