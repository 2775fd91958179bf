// rk5100-cli show FILE.dat [--json]: what the image holds, as the program's windows show it.

#include <array>
#include <cctype>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "cli/channel_table.h"
#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/json_writer.h"
#include "cli/terminal.h"
#include "core/channels/channel_record.h"
#include "core/channels/channel_texts.h"
#include "core/channels/frequency_entry.h"
#include "core/image/image.h"
#include "core/print/report_rows.h"
#include "core/settings/function_setting_rules.h"
#include "core/settings/function_settings.h"
#include "core/settings/radio_info.h"

namespace rk::cli {

namespace {

// The bytes are copied as they stand, without stopping at a zero; the caller must keep offset +
// count inside the image.
std::string ImageText(const ProgramData& all, int offset, int count)
{
    return std::string(reinterpret_cast<const char*>(all.Image.data()) + offset,
                       static_cast<std::size_t>(count));
}

// A tone as the grid shows it; null for none.
std::string ToneJson(const Tone& tone)
{
    // None gives the bare literal null, which Raw inserts unquoted; any other tone becomes a
    // quoted JSON string.
    return tone.kind == Tone::Kind::None ? "null" : JsonString(tone.Text());
}

// A channel by what its fields mean: frequencies and tones as texts, power and bandwidth by
// their list texts, the four options as true for Yes.
std::string ChannelJson(const ProgramData& all, int n)
{
    JsonObject o;
    o.Integer("channel", n);
    // A channel that does not decode yields only its number and a null rx, so a reader can test rx
    // to find an empty slot.
    const std::optional<Channel> ch = DecodeChannel(all, n);
    if (!ch)
        return o.Null("rx").Compact();
    o.String("rx", FormatFrequencyUnits(ch->rx));
    // A channel without a transmit frequency gets tx null rather than a copy of rx.
    if (!ch->tx)
        o.Null("tx");
    else
        o.String("tx", FormatFrequencyUnits(*ch->tx));
    return o.Raw("rx_tone", ToneJson(ch->rxTone))
        .Raw("tx_tone", ToneJson(ch->txTone))
        .String("power", ChannelFieldText(ch, ChannelField::Power))
        .String("bandwidth", ChannelFieldText(ch, ChannelField::Bandwidth))
        .Boolean("scan_add", ch->scanAdd)
        .Boolean("compander", ch->compander)
        .Boolean("scrambler", ch->scrambler)
        .Boolean("busy_lock", ch->busyLock)
        .Compact();
}

// "Squelch level" -> "squelch_level": the setting's name for programs, whatever the language.
std::string SettingKey(const FunctionSetting& s)
{
    std::string key;
    // Built from the untranslated label. Runs of other characters collapse to one '_' and leading
    // ones are dropped, but a trailing one stays: "Tone (Hz)" becomes "tone_hz_".
    for (const char c : s.label) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!key.empty() && key.back() != '_')
            key += '_';
    }
    return key;
}

// Every setting the window shows: {"label", "value", "text"}; the value is the entry's code for
// a list, the gain level for the spin box, true or false for a check box.
std::string SettingsJson(const AppState& app, const IniFile& languageFile)
{
    const ImageBytes& image = app.AllData.Image;
    JsonObject settings;
    for (const FunctionSetting& s : FunctionSettings()) {
        // Hidden settings are left out here and in the table alike, so both outputs list the same
        // settings.
        if (s.hidden)
            continue;
        JsonObject o;
        o.String("label", SettingLabel(s, &languageFile));
        // The stored code is read once; a spin box turns it into its text through SettingText, and
        // Raw inserts that text unquoted.
        const int code = StoredCode(s, image);
        switch (s.kind) {
        case SettingControl::Check: o.Boolean("value", SettingTicked(s, image)); break;
        case SettingControl::Spin: o.Raw("value", SettingText(s, code)); break;
        case SettingControl::List: o.Integer("value", code); break;
        }
        o.String("text", ShownSettingText(s, image, app.Messages, &languageFile));
        settings.Raw(SettingKey(s), o.Compact());
    }
    return settings.Pretty(2);
}

void PrintJson(const AppState& app)
{
    const ProgramData& all = app.AllData;
    // The language file is loaded once and shared by the labels and texts of every setting.
    const IniFile languageFile = CurrentLanguageFile(all);
    std::vector<std::string> channels;
    // Channels are numbered from 1 to ChannelRecord::Count inclusive, and every slot appears,
    // empty ones too.
    for (int n = 1; n <= ChannelRecord::Count; ++n)
        channels.push_back(ChannelJson(all, n));

    JsonObject o;
    // Four bytes, starting one past the first byte of the ident block.
    o.String("ident", ImageText(all, ImageOffset::IdentBlock + 1, 4))
        .String("model", all.ModelName)
        .String("band", all.BandText)
        .Integer("band_code", all.Image[ImageOffset::BandCode])
        .String("serial", SerialNumberText(all.Image));
    // An image that was never stamped gives a null write_time instead of a text.
    if (WriteTimeNeverStamped(all.Image))
        o.Null("write_time");
    else
        o.String("write_time", RadioWriteTimeText(all.Image));
    o.Raw("channels", JsonArrayLines(channels, 2)).Raw("function_settings", SettingsJson(app, languageFile));
    std::printf("%s\n", o.Pretty().c_str());
}

void PrintLabelled(const std::vector<std::pair<std::string, std::string>>& lines, int indent)
{
    // The width is the widest label plus one for its colon, measured with DisplayWidth so wide
    // characters still line up. With "Model" and "Serial" the width is 7: "Model:" gets 3 spaces
    // and "Serial:" 2, so both values start in column 9 after the indent.
    std::size_t width = 0;
    for (const auto& [label, value] : lines)
        width = std::max(width, DisplayWidth(label) + 1);
    for (const auto& [label, value] : lines) {
        std::string line(static_cast<std::size_t>(indent), ' ');
        line += label + ":";
        line += std::string(width + 2 - DisplayWidth(label) - 1, ' ');
        line += value;
        std::printf("%s\n", line.c_str());
    }
}

void PrintTable(const AppState& app)
{
    const ProgramData& all = app.AllData;
    // The captions of the windows in the run's language, as the report prints them.
    const IniFile languageFile = CurrentLanguageFile(all);
    const TableRadioInfoTexts info(all, &languageFile);
    std::vector<std::pair<std::string, std::string>> header;
    for (const RadioInfoField& f : RadioInfoHeaderFields)
        header.emplace_back(info.Text(f.label), info.Text(f.box));
    // The write-time caption comes from the language file, falling back to "Write Time"; an
    // unstamped image shows the NeverWritten text.
    header.emplace_back(languageFile.ReadString(RadioInfoFormName, "Label4.Caption", "Write Time"),
                        WriteTimeNeverStamped(all.Image) ? Say(CliText::NeverWritten)
                                                         : RadioWriteTimeText(all.Image));
    PrintLabelled(header, 0);

    std::printf("\n%s\n",
                languageFile.ReadString(ChannelFormName, "fChInfo.Caption", "Channel Information").c_str());
    // The table gets channel numbers 1 to Count, the same range as the JSON output.
    std::vector<int> channels(ChannelRecord::Count);
    std::iota(channels.begin(), channels.end(), 1);
    PrintChannelTable(stdout, all, channels);

    std::printf("\n%s\n", FunctionFormCaptionIn(&languageFile).c_str());
    std::vector<std::pair<std::string, std::string>> settings;
    for (const FunctionSetting& s : FunctionSettings())
        if (!s.hidden)
            settings.emplace_back(SettingLabel(s, &languageFile),
                                  ShownSettingText(s, all.Image, app.Messages, &languageFile));
    PrintLabelled(settings, 2);
}

constexpr CliOption Options[] = {JsonOption};

int RunShow(const CommandArgs& args);

const Command ShowCommand = {
    "show", "show FILE.dat [--json]", CliText::ShowSummary, CliText::ShowDetails, 30, RunShow,
};
const CommandRegistration Registration{ShowCommand};

int RunShow(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ShowCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (!OneDataFileArgument(ShowCommand, parsed, exitCode))
        return exitCode;

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, parsed.positional[0]))
        return ExitFailure;
    if (parsed.Has(JsonOption.name))
        PrintJson(app);
    else
        PrintTable(app);
    // The flush is checked so that a closed pipe or a full disk ends in a failure, not exit 0.
    return std::fflush(stdout) == 0 ? ExitOk : Failure(Say(CliText::CannotWriteOutput));
}

}  // namespace

}  // namespace rk::cli
