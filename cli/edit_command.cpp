// rk5100-cli edit FILE.dat --channel N --set FIELD=VALUE ...: channel edits applied exactly as
// typing them into the channel grid would apply them, then saved.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/channel_table.h"
#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_prompter.h"
#include "core/channels/channel_grid_rules.h"
#include "core/channels/decimal_text.h"
#include "core/compare/image_diff.h"

namespace rk::cli {

namespace {

using EditField = ChannelFieldName;
constexpr const auto& Fields = ChannelFieldNames;

struct Edit {
    int channel;
    const EditField* field;
    std::string value;
};

std::string FieldNames()
{
    std::string names;
    for (const EditField& f : Fields)
        names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

// A channel number 1 .. 16 in plain digits; 0 when it is none.
int ChannelNumber(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int n = std::stoi(std::string(text));
    return ChannelRecord::ValidNumber(n) ? n : 0;
}

// "FIELD=VALUE" checked as far as it can be without the file; "" or the reason it is wrong.
std::string ParseSet(const std::string& text, int channel, Edit& edit)
{
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos)
        return "--set needs FIELD=VALUE, got \"" + text + "\"";
    const std::string name = text.substr(0, eq);
    const auto field =
        std::find_if(Fields.begin(), Fields.end(), [&](const EditField& f) { return f.name == name; });
    if (field == Fields.end())
        return "unknown field \"" + name + "\"; the fields are " + FieldNames();
    edit = {channel, &*field, text.substr(eq + 1)};

    // The grid's lists offer only their two items.
    const ChannelListTexts lists;
    if (const auto* items = FlagColumnItems(lists, field->column)) {
        const std::string_view value = TrimBlanks(edit.value);
        if (!SameIgnoringCase(value, (*items)[0]) && !SameIgnoringCase(value, (*items)[1]))
            return name + " is " + (*items)[0] + " or " + (*items)[1] + ", got \"" + edit.value + "\"";
    }
    return {};
}

// Why the grid takes no value in this cell now.
std::string ReadOnlyReason(const TALL& all, const Edit& edit)
{
    const std::string where = "channel " + std::to_string(edit.channel);
    if (!DecodeChannel(all, edit.channel).ok)
        return where + " is empty: set rx first to create it";
    return where + " has no TX frequency: set tx before " + std::string(edit.field->name);
}

constexpr CliOption Options[] = {
    {"--channel", "-c", true},
    {"--set", "-s", true},
};

int RunEdit(const CommandArgs& args);

const Command EditCommand = {
    "edit",
    "edit FILE.dat --channel N --set FIELD=VALUE [--set FIELD=VALUE ...] [--channel N ...]",
    "Edit channels as typing into the channel grid does, then save the file.",
    "options:\n"
    "  -c, --channel N         the channel (1..16) the following --set entries edit\n"
    "  -s, --set FIELD=VALUE   one entry; entries apply in the order given\n"
    "\nfields:\n"
    "  rx, tx                  frequency in MHz, e.g. 446.00625; rx on an empty channel\n"
    "                          creates it (TX = RX, no tones, High, Wide, options No);\n"
    "                          rx= deletes the channel, tx= clears TX and its tone\n"
    "  rx_tone, tx_tone        67.0, D023N, D754I ... or None\n"
    "  power                   Low | High\n"
    "  bandwidth               Wide | Narrow\n"
    "  scan_add, compander,\n"
    "  scrambler, busy_lock    Yes | No\n"
    "\nValues are corrected as the grid corrects them (held within the model's limits, cut\n"
    "to the channel raster, tones normalised); every message the grid would show is printed\n"
    "as \"warning: <Key>: <text>\". An entry the grid would not take (tx on an empty channel,\n"
    "a tone without TX) is an error, and then the file is not changed.\n",
    20,
    RunEdit,
};
const CommandRegistration Registration{EditCommand};

int RunEdit(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(EditCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 1)
        return UsageError(EditCommand,
                          parsed.positional.empty() ? "missing FILE.dat" : "give exactly one FILE.dat");

    std::vector<Edit> edits;
    int channel = 0;
    for (const auto& [option, value] : parsed.options) {
        if (option == "--channel") {
            channel = ChannelNumber(value);
            if (channel == 0)
                return UsageError(EditCommand, "--channel is a number from 1 to 16, got \"" + value + "\"");
            continue;
        }
        if (channel == 0)
            return UsageError(EditCommand, "--channel N must come before --set");
        Edit edit{};
        if (const std::string error = ParseSet(value, channel, edit); !error.empty())
            return UsageError(EditCommand, error);
        edits.push_back(edit);
    }
    if (edits.empty())
        return UsageError(EditCommand, "nothing to do: give --channel N and --set FIELD=VALUE");

    const std::string& path = parsed.positional[0];
    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;

    TALL& all = app.AllData;
    const ChannelListTexts lists;
    CliPrompter prompter;
    std::vector<int> touched;
    for (const Edit& edit : edits) {
        const GridEdit result = GridSetCell(all, edit.channel, edit.field->column, edit.value, lists);
        for (const Notice& notice : result.prompts)
            prompter.PromptNotice(app.Messages, notice, PromptInfo);
        if (result.outcome == GridEditOutcome::ReadOnly)
            return Failure(ReadOnlyReason(all, edit) + "; \"" + path + "\" was not changed");
        if (result.outcome == GridEditOutcome::BadValue)
            return Failure("channel " + std::to_string(edit.channel) + ": " + std::string(edit.field->name) +
                           "=" + edit.value + " cannot be stored; \"" + path + "\" was not changed");
        if (std::find(touched.begin(), touched.end(), edit.channel) == touched.end())
            touched.push_back(edit.channel);
    }

    if (!SaveDataFile(app, path))
        return ExitFailure;
    std::sort(touched.begin(), touched.end());
    std::printf("%s: saved\n", path.c_str());
    PrintChannelTable(stdout, all, touched);
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
