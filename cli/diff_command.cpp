// rk5100-cli diff A.dat B.dat [--json]: what differs between two data files, channel field by
// field, function settings by name and other bytes by offset.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/difference_output.h"
#include "cli/json_writer.h"
#include "core/compare/image_diff.h"
#include "core/print/report_rows.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {JsonOption};

int RunDiff(const CommandArgs& args);

const Command DiffCommand = {
    "diff",
    "diff A.dat B.dat [--json]",
    "Show what differs between two data files; exit 0 when they agree, 3 when they differ.",
    "Both files are opened exactly as File, Open opens them and are never changed. Channels\n"
    "are compared field by field with the texts of the channel grid, function settings by\n"
    "name with the texts of the Function Setting window, every other byte by its offset in\n"
    "the image. The ident block (model and band) and the write time are left out.\n"
    "\nOne line per difference, in the order of the image:\n"
    "  channel 3 rx: 446.00625 -> 446.01250\n"
    "  function setting Squelch Level: 5 -> 3\n"
    "  offset 0x160 (serial number): 0x41 -> 0x42\n"
    "(empty) stands for a cell the grid shows empty (an empty channel, no TX frequency).\n"
    "\noptions:\n"
    "  --json   print a JSON array instead, one object per difference:\n"
    "           {\"kind\": \"channel\", \"channel\", \"field\", \"offset\", \"a\", \"b\"}\n"
    "           {\"kind\": \"setting\", \"setting\", \"offset\", \"a\", \"b\"}\n"
    "           {\"kind\": \"byte\", \"owner\" (when the byte has one), \"offset\", \"a\", \"b\"}\n"
    "\nexit codes: 0 equal, 3 different, 1 a file cannot be opened, 2 wrong arguments.\n",
    32,
    RunDiff,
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
                          parsed.positional.size() < 2 ? "give two data files, A.dat and B.dat"
                                                       : "give exactly two data files");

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
            std::printf("%s\n", DifferenceText(d).c_str());
    }
    if (std::fflush(stdout) != 0)
        return Failure("cannot write the output");
    return differences.empty() ? ExitOk : ExitDifferent;
}

}  // namespace

}  // namespace rk::cli
