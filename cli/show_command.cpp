// rk5100-cli show FILE.dat [--json]: what the image holds, as the program's windows show it.

#include <array>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "cli/channel_table.h"
#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/json_writer.h"
#include "core/channels/channel_record.h"
#include "core/channels/frequency_entry.h"
#include "core/image/image.h"
#include "core/settings/function_setting_rules.h"
#include "core/settings/function_settings.h"
#include "core/settings/radio_info.h"

namespace rk::cli {

namespace {

constexpr int FunctionByteCount = 20;  // image offsets 304 .. 323

std::string ImageText(const TALL& all, int offset, int count)
{
    return std::string(reinterpret_cast<const char*>(all.Image.data()) + offset,
                       static_cast<std::size_t>(count));
}

std::string ChannelJson(const TALL& all, int n)
{
    JsonObject o;
    o.Integer("channel", n);
    const DecodedChannel ch = DecodeChannel(all, n);
    if (!ch.ok)
        return o.Null("rx").Compact();
    o.String("rx", FormatFrequencyUnits(ch.rxUnits));
    if (ch.txUnits < 0)
        o.Null("tx");
    else
        o.String("tx", FormatFrequencyUnits(ch.txUnits));
    return o.String("rx_tone", ch.rxTone)
        .String("tx_tone", ch.txTone)
        .Integer("busy_lock", ch.busyLock)
        .Integer("bandwidth", ch.bandwidth)
        .Integer("power", ch.power)
        .Integer("scan_add", ch.scanAdd)
        .Integer("compander", ch.compander)
        .Integer("scrambler", ch.scrambler)
        .Compact();
}

void PrintJson(const AppState& app)
{
    const TALL& all = app.AllData;
    std::vector<std::string> channels, functionBytes;
    for (int n = 1; n <= ChannelRecord::Count; ++n)
        channels.push_back(ChannelJson(all, n));
    for (int i = 0; i < FunctionByteCount; ++i)
        functionBytes.push_back(std::to_string(all.Image[ImageOffset::FunctionSettings + i]));

    JsonObject o;
    o.String("ident", ImageText(all, ImageOffset::IdentBlock + 1, 4))
        .String("model", all.ModelName)
        .String("band", all.BandText)
        .Integer("band_code", all.Image[ImageOffset::BandCode])
        .String("serial", SerialNumberText(all.Image))
        .String("write_time", RadioWriteTimeText(all.Image))
        .Raw("channels", JsonArrayLines(channels, 2))
        .Raw("function_bytes", JsonArrayCompact(functionBytes));
    std::printf("%s\n", o.Pretty().c_str());
}

void PrintLabelled(const std::vector<std::pair<std::string, std::string>>& lines, int indent)
{
    std::size_t width = 0;
    for (const auto& [label, value] : lines)
        width = std::max(width, label.size() + 1);
    for (const auto& [label, value] : lines) {
        std::string line(static_cast<std::size_t>(indent), ' ');
        line += label + ":";
        line.resize(static_cast<std::size_t>(indent) + width + 2, ' ');
        line += value;
        std::printf("%s\n", line.c_str());
    }
}

void PrintTable(const AppState& app)
{
    const TALL& all = app.AllData;
    PrintLabelled({{"Model Type", all.ModelName},
                   {"Frequency[MHz]", all.BandText},
                   {"Serial Number", SerialNumberText(all.Image)},
                   {"Write Time", RadioWriteTimeText(all.Image)}},
                  0);

    std::printf("\nChannel Information\n");
    std::vector<int> channels(ChannelRecord::Count);
    std::iota(channels.begin(), channels.end(), 1);
    PrintChannelTable(stdout, all, channels);

    std::printf("\nFunction Setting\n");
    std::vector<std::pair<std::string, std::string>> settings;
    for (const FunctionSetting& s : FunctionSettings())
        if (!s.hidden)
            settings.emplace_back(std::string(s.label), ShownSettingText(s, all.Image, app.Messages));
    PrintLabelled(settings, 2);
}

constexpr CliOption Options[] = {{"--json", "", false}};

int RunShow(const CommandArgs& args);

const Command ShowCommand = {
    "show",
    "show FILE.dat [--json]",
    "Show model, band, serial number, write time, channels and function settings of a data file.",
    "options:\n"
    "  --json   print one JSON object instead of tables:\n"
    "           {\"ident\", \"model\", \"band\", \"band_code\", \"serial\", \"write_time\",\n"
    "            \"channels\": 16 objects, \"function_bytes\": image offsets 304..323}\n"
    "           A channel holds rx, tx (null without TX), rx_tone and tx_tone (\"\" for none)\n"
    "           and the raw flag bits busy_lock, bandwidth, power, scan_add, compander,\n"
    "           scrambler; an empty channel is {\"channel\": n, \"rx\": null}.\n"
    "\nThe file is opened exactly as File, Open opens it; it is never changed.\n",
    30,
    RunShow,
};
const CommandRegistration Registration{ShowCommand};

int RunShow(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(ShowCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 1)
        return UsageError(ShowCommand,
                          parsed.positional.empty() ? "missing FILE.dat" : "give exactly one FILE.dat");

    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, parsed.positional[0]))
        return ExitFailure;
    if (parsed.Has("--json"))
        PrintJson(app);
    else
        PrintTable(app);
    return std::fflush(stdout) == 0 ? ExitOk : Failure("cannot write the output");
}

}  // namespace

}  // namespace rk::cli
