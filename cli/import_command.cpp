// rk5100-cli import FILE.dat IN.csv: a CSV channel list stored into the channels of a data
// file through the channel grid's store rules, then saved.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/channel_table.h"
#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/json_writer.h"
#include "cli/standard_streams.h"
#include "core/channels/channel_csv.h"
#include "core/channels/channel_record.h"

namespace rk::cli {

namespace {

// --renumber takes an optional value, and --replace takes none.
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
    CliText::ImportSummary,
    CliText::ImportDetails,
    75,
    RunImport,
};
const CommandRegistration Registration{ImportCommand};

// "--renumber=N" with N a channel number; 0 when it is none.
int RenumberFrom(const std::string& value)
{
    // A bare --renumber starts at channel 1. "--renumber=05" gives 5, while "100" or "x" give 0,
    // which the caller reports as out of range.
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
                          parsed.positional.size() < 2 ? Say(CliText::DataFileAndCsv)
                                                       : Say(CliText::ExactlyDataFileAndCsv));
    const std::string& path = parsed.positional[0];
    const std::string& csvPath = parsed.positional[1];
    const std::string* output = parsed.Value("--output");
    if (output && output->empty())
        return UsageError(ImportCommand, Say(CliText::OutputNeedsName));
    // Without -o, the data file is saved over itself.
    const std::string& target = output ? *output : path;
    // Only the CSV path is checked against the target. Saving over the input data file is the
    // default.
    if (const std::string clash = OutputClash(target, {csvPath}); !clash.empty())
        return UsageError(ImportCommand, clash);

    ChannelCsvOptions options;
    options.replaceAll = parsed.Has("--replace");
    if (const std::string* renumber = parsed.Value("--renumber")) {
        const int from = RenumberFrom(*renumber);
        if (from == 0)
            return UsageError(ImportCommand, Say(CliText::RenumberRange, {*renumber}));
        options.renumberFrom = from;
    }

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;
    std::string csv;
    // The CSV is read after the data file opens. Either failure returns before anything is saved.
    if (!ReadInput(csvPath, csv))
        return ExitFailure;

    ProgramData& all = app.AllData;
    const ChannelCsvImport result = ImportChannelsCsv(all, csv, options);
    // A refusal rejects the whole list before any save, so the message adds that the data file was
    // not changed.
    if (result.Refused())
        return Failure(InputName(csvPath) + ": " + ChannelCsvNoteText(app.Messages, *result.refusal) + " (" +
                       Say(CliText::NotChanged, {InputName(path)}) + ")");

    // Skipped rows and corrections in the order of the file's lines.
    std::vector<ChannelCsvNote> notes = result.skipped;
    notes.insert(notes.end(), result.warnings.begin(), result.warnings.end());
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ChannelCsvNote& a, const ChannelCsvNote& b) { return a.line < b.line; });
    for (const ChannelCsvNote& note : notes)
        std::fprintf(stderr, "warning: %s: %s\n", Say(CliText::CsvLine, {std::to_string(note.line)}).c_str(),
                     ChannelCsvNoteText(app.Messages, note).c_str());

    // Nothing of the list arrived: saving would only report a failure as success (or, with
    // --replace, empty every channel for a list that was never read).
    if (result.rows > 0 && result.skipped.size() == static_cast<std::size_t>(result.rows))
        return Failure(Say(CliText::EveryRowSkipped, {InputName(csvPath), OutputName(target)}));

    // A list with zero rows still reaches this save. With --replace, that empties the channels on
    // purpose.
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
            // Indent 2 lines the array up with the members of the Pretty object it is placed in.
            return JsonArrayLines(objects, 2);
        };
        std::vector<std::string> changed;
        for (const int n : result.changedChannels)
            changed.push_back(std::to_string(n));
        // With the data file on standard output, the report goes to stderr.
        std::FILE* report = StandardOutputCarriesData() ? stderr : stdout;
        // The report is built from the import result after the save has succeeded, so "saved" is
        // written only as true.
        std::fprintf(report, "%s\n",
                     JsonObject()
                         .String("file", OutputName(target))
                         .Boolean("saved", true)
                         .Raw("changed_channels", JsonArrayCompact(changed))
                         .Raw("skipped", notesJson(result.skipped))
                         .Raw("warnings", notesJson(result.warnings))
                         .Pretty()
                         .c_str());
        // A failed flush means the JSON report may not have arrived, so the run fails even though
        // the file was saved.
        return std::fflush(report) == 0 ? ExitOk : Failure(Say(CliText::CannotWriteOutput));
    }
    // Plain mode reports counts of changed channels and skipped rows, then the changed channels as
    // a table.
    if (std::FILE* status = StatusStream()) {
        std::fprintf(
            status, "%s: %s\n", OutputName(target).c_str(),
            Say(CliText::ImportSaved,
                {std::to_string(result.changedChannels.size()), std::to_string(result.skipped.size())})
                .c_str());
        PrintChannelTable(status, all, result.changedChannels);
    }
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
