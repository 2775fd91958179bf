// rk5100-cli import FILE.dat IN.csv: a CSV channel list stored into the channels of a data
// file through the channel grid's store rules, then saved.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/channel_table.h"
#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/json_writer.h"
#include "cli/standard_streams.h"
#include "core/channels/channel_csv.h"
#include "core/channels/channel_record.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {
    {"--output", "-o", true},
    {"--replace", "", false},
    {"--renumber", "", true, true},
    JsonOption,
};

int RunImport(const CommandArgs& args);

const Command ImportCommand = {
    "import",
    "import FILE.dat IN.csv [-o OUT.dat] [--replace] [--renumber[=N]] [--json]",
    "Store a CSV channel list into the channels of a data file, as typing it into the grid would.",
    "options:\n"
    "  -o, --output FILE  save the result there; FILE.dat itself stays as it is.\n"
    "                     Without -o the result is saved to FILE.dat. -o - writes it to\n"
    "                     standard output.\n"
    "  --replace          channels that no row names become empty (otherwise they stay).\n"
    "  --renumber[=N]     place the rows in file order from channel N (default 1) instead of\n"
    "                     by their Location: for lists numbered from 0 or made for other\n"
    "                     radios. The k-th row goes to channel N + k even when it is skipped.\n"
    "  --json             one JSON object instead of the result line and table: {\"file\",\n"
    "                     \"saved\", \"changed_channels\", \"skipped\": [{\"line\", \"text\"}],\n"
    "                     \"warnings\": [{\"line\", \"text\"}]}\n"
    "\nColumns are found by their header names (any order; Location and Frequency are needed,\n"
    "the others take their defaults when missing). A row with an empty Frequency empties its\n"
    "channel. A row whose channel is outside 1..16, whose Mode is not FM or NFM, whose values\n"
    "cannot be read or whose frequency lies outside the model's limits is skipped. Compander,\n"
    "scrambler and busy lock keep the values of the channel already there. Each skipped row\n"
    "and each correction is printed as \"warning: line N: <text>\". A file that is no channel\n"
    "list, or one whose every row is skipped, is an error: then no file is changed.\n"
    "\"-\" for FILE.dat or IN.csv reads it from standard input; the output is never IN.csv.\n",
    75,
    RunImport,
};
const CommandRegistration Registration{ImportCommand};

// "--renumber=N" with N a channel number; 0 when it is none.
int RenumberFrom(const std::string& value)
{
    if (value.empty())
        return 1;
    if (value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int n = std::stoi(value);
    return ChannelRecord::ValidNumber(n) ? n : 0;
}

int RunImport(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ImportCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 2)
        return UsageError(ImportCommand,
                          parsed.positional.size() < 2 ? "give FILE.dat and IN.csv"
                                                       : "give exactly FILE.dat and IN.csv");
    const std::string& path = parsed.positional[0];
    const std::string& csvPath = parsed.positional[1];
    const std::string* output = parsed.Value("--output");
    if (output && output->empty())
        return UsageError(ImportCommand, "-o needs a file name");
    const std::string& target = output ? *output : path;
    if (const std::string clash = OutputClash(target, {csvPath}); !clash.empty())
        return UsageError(ImportCommand, clash);

    ChannelCsvOptions options;
    options.replaceAll = parsed.Has("--replace");
    if (const std::string* renumber = parsed.Value("--renumber")) {
        const int from = RenumberFrom(*renumber);
        if (from == 0)
            return UsageError(ImportCommand,
                              "--renumber=N takes a channel from 1 to 16, got \"" + *renumber + "\"");
        options.renumberFrom = from;
    }

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;
    std::string csv;
    if (!ReadInput(csvPath, csv))
        return ExitFailure;

    TALL& all = app.AllData;
    const ChannelCsvImport result = ImportChannelsCsv(all, csv, options);
    if (result.Refused())
        return Failure(InputName(csvPath) + ": " + ChannelCsvNoteText(app.Messages, *result.refusal) +
                       " (\"" + InputName(path) + "\" was not changed)");

    // Skipped rows and corrections in the order of the file's lines.
    std::vector<ChannelCsvNote> notes = result.skipped;
    notes.insert(notes.end(), result.warnings.begin(), result.warnings.end());
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ChannelCsvNote& a, const ChannelCsvNote& b) { return a.line < b.line; });
    for (const ChannelCsvNote& note : notes)
        std::fprintf(stderr, "warning: line %d: %s\n", note.line,
                     ChannelCsvNoteText(app.Messages, note).c_str());

    // Nothing of the list arrived: saving would only report a failure as success (or, with
    // --replace, empty every channel for a list that was never read).
    if (result.rows > 0 && result.skipped.size() == static_cast<std::size_t>(result.rows))
        return Failure("every row of " + InputName(csvPath) + " was skipped; \"" + OutputName(target) +
                       "\" was not written");

    if (!SaveDataFile(app, target))
        return ExitFailure;
    if (parsed.Has(JsonOption.name)) {
        auto notesJson = [&](const std::vector<ChannelCsvNote>& list) {
            std::vector<std::string> objects;
            for (const ChannelCsvNote& note : list)
                objects.push_back(JsonObject()
                                      .Integer("line", note.line)
                                      .String("text", ChannelCsvNoteText(app.Messages, note))
                                      .Compact());
            return JsonArrayLines(objects, 2);
        };
        std::vector<std::string> changed;
        for (const int n : result.changedChannels)
            changed.push_back(std::to_string(n));
        // With the data file on standard output, the report goes to stderr.
        std::FILE* report = StandardOutputCarriesData() ? stderr : stdout;
        std::fprintf(report, "%s\n",
                     JsonObject()
                         .String("file", OutputName(target))
                         .Boolean("saved", true)
                         .Raw("changed_channels", JsonArrayCompact(changed))
                         .Raw("skipped", notesJson(result.skipped))
                         .Raw("warnings", notesJson(result.warnings))
                         .Pretty()
                         .c_str());
        return std::fflush(report) == 0 ? ExitOk : Failure("cannot write the output");
    }
    if (std::FILE* status = StatusStream()) {
        std::fprintf(status, "%s: saved, %zu channel(s) changed, %zu row(s) skipped\n",
                     OutputName(target).c_str(), result.changedChannels.size(), result.skipped.size());
        PrintChannelTable(status, all, result.changedChannels);
    }
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
