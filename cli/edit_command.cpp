// rk5100-cli edit FILE.dat --channel N --set FIELD=VALUE ...: channel edits applied exactly as
// typing them into the channel grid would apply them, then saved.

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/channel_table.h"
#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_prompter.h"
#include "cli/cli_texts.h"
#include "cli/standard_streams.h"
#include "core/channels/channel_grid_rules.h"
#include "core/channels/channel_texts.h"
#include "core/channels/decimal_text.h"
#include "core/channels/frequency_notice.h"

namespace rk::cli {

namespace {

using EditField = ChannelFieldName;
// A reference to the shared ChannelFieldNames table. Edit::field points into this table, so the
// pointer stays valid for the whole run.
constexpr const auto& Fields = ChannelFieldNames;

// One --set, bound to the channel of the most recent --channel before it. The value is kept as
// typed, untrimmed, for the grid rules to read.
struct Edit {
    int channel;
    const EditField* field;
    std::string value;
};

// The comma-joined list of every field name, e.g. "rx, tx, ..." in table order, shown when an
// unknown field is named.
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
    // More than two characters, or any non-digit, is refused before stoi, so stoi never sees a
    // number it cannot hold. " 3 " passes after trimming, but "007" and "3a" give 0.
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
    // Splits at the first '=' only, so "name=a=b" sets field "name" to the value "a=b". Nothing
    // checks the value here, because its rules depend on the opened file.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos)
        return Say(CliText::SetNeedsFieldValue, {text});
    const std::string name = text.substr(0, eq);
    const auto field =
        std::find_if(Fields.begin(), Fields.end(), [&](const EditField& f) { return f.name == name; });
    if (field == Fields.end())
        return Say(CliText::UnknownField, {name, FieldNames()});
    edit = {channel, &*field, text.substr(eq + 1)};
    return {};
}

// Why an entry is refused: the reading rule's notice, or, for a frequency beyond the model's
// limits, that limit. The grid would move such a frequency to a band edge with a box the user
// sees; a script gets the value it asked for or nothing.
std::optional<Notice> EntryRefusal(const ProgramData& all, const Edit& edit, const GridEdit& result)
{
    // An edit the grid refuses outright reports its first prompt as the reason.
    if (result.outcome == GridEditOutcome::Refused && !result.prompts.empty())
        return result.prompts.front();
    // An edit the grid accepted is still refused if it raised ErrRange. The notice is restated
    // with the typed value and the model's low and high frequencies instead of letting the grid
    // move it to a band edge.
    for (const Notice& notice : result.prompts)
        if (notice.id == Msg::ErrRange)
            return Notice(Msg::ErrRange, Note::FrequencyBeyondModel,
                          {std::string(TrimBlanks(edit.value)), ShortFrequency(all.ModelLow),
                           ShortFrequency(all.ModelHigh)});
    return std::nullopt;
}

// Why the grid takes no value in this cell now.
std::string ReadOnlyReason(const ProgramData& all, const Edit& edit)
{
    const std::string channel = std::to_string(edit.channel);
    // A channel that does not decode is taken as empty, so the hint is to set rx first. Otherwise
    // the read-only cell is explained as a channel without tx.
    if (!DecodeChannel(all, edit.channel))
        return Say(CliText::ChannelEmptySetRx, {channel});
    return Say(CliText::ChannelNoTxSetTx, {channel, edit.field->name});
}

// Both options take a value and may repeat. RunEdit reads parsed.options in sequence, so each
// --set pairs with the --channel before it.
constexpr CliOption Options[] = {
    {"--channel", "-c", true, false, true},
    {"--set", "-s", true, false, true},
};

int RunEdit(const CommandArgs& args);

const Command EditCommand = {
    "edit",
    "edit FILE.dat --channel N --set FIELD=VALUE [--set FIELD=VALUE ...] [--channel N ...]",
    CliText::EditSummary,
    CliText::EditDetails,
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
    if (!OneDataFileArgument(EditCommand, parsed, exitCode))
        return exitCode;

    std::vector<Edit> edits;
    int channel = 0;
    // For "-c 2 -s rx=X -c 5 -s tx=Y", edits go to channel 2 and then channel 5. A --set before
    // any --channel is a usage error.
    for (const auto& [option, value] : parsed.options) {
        if (option == "--channel") {
            channel = ChannelNumber(value);
            if (channel == 0)
                return UsageError(EditCommand, Say(CliText::ChannelRange, {value}));
            continue;
        }
        if (channel == 0)
            return UsageError(EditCommand, Say(CliText::ChannelBeforeSet));
        Edit edit{};
        if (const std::string error = ParseSet(value, channel, edit); !error.empty())
            return UsageError(EditCommand, error);
        edits.push_back(edit);
    }
    // All arguments are checked before the data file is opened, so a usage error never reads or
    // writes it.
    if (edits.empty())
        return UsageError(EditCommand, Say(CliText::NothingToEdit));

    const std::string& path = parsed.positional[0];
    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;

    ProgramData& all = app.AllData;
    const ChannelListTexts lists;
    CliPrompter prompter;
    std::vector<int> touched;
    const std::string unchanged = Say(CliText::NotChanged, {path});
    // Edits apply in command-line order to the same in-memory data, so a later edit sees earlier
    // ones. Any refusal returns before SaveDataFile, which is why each failure message adds that
    // the file was not changed.
    for (const Edit& edit : edits) {
        const GridEdit result =
            GridSetCell(all, edit.channel, *GridColumnOf(edit.field->field), edit.value, lists);
        if (const std::optional<Notice> refusal = EntryRefusal(all, edit, result))
            return Failure(Say(CliText::ChannelFieldRefused,
                               {std::to_string(edit.channel), edit.field->name,
                                NoteText(app.Messages, *refusal), unchanged}));
        // Prompts that did not refuse the edit are printed as information.
        for (const Notice& notice : result.prompts)
            prompter.PromptNotice(app.Messages, notice, PromptInfo);
        // This check comes after the prompts are printed, so their text still reaches the user
        // before the failure.
        if (result.outcome == GridEditOutcome::ReadOnly)
            return Failure(Say(CliText::AndThen, {ReadOnlyReason(all, edit), unchanged}));
        // Each channel is listed once even when several --set edits hit it. The list is sorted
        // only after saving, for the table.
        if (std::find(touched.begin(), touched.end(), edit.channel) == touched.end())
            touched.push_back(edit.channel);
    }

    // The file is saved once, after every edit has been accepted.
    if (!SaveDataFile(app, path))
        return ExitFailure;
    std::sort(touched.begin(), touched.end());
    // The status line and table appear only when StatusStream yields a stream.
    if (std::FILE* status = StatusStream()) {
        std::fprintf(status, "%s: %s\n", OutputName(path).c_str(), Say(CliText::Saved).c_str());
        PrintChannelTable(status, all, touched);
    }
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
