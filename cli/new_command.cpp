// rk5100-cli new [--band BAND] -o FILE.dat: a new image for the model that offers the band.

#include <cctype>
#include <cstdio>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/standard_streams.h"
#include "core/catalog/catalog.h"
#include "core/image/image.h"

namespace rk::cli {

namespace {

// A band text compared without blanks, letter case or the unit, so "150-174" finds
// "150 - 174MHz".
std::string BandKey(std::string_view text)
{
    std::string key;
    for (char c : text)
        if (c != ' ' && c != '\t')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The unit is cut only after blanks are gone and letters lowered, and only as a suffix, so
    // "VHF" stays "vhf" and text shorter than three characters is kept whole.
    if (key.size() >= 3 && key.compare(key.size() - 3, 3, "mhz") == 0)
        key.resize(key.size() - 3);
    return key;
}

// The bands some model offers, as a list for messages.
std::string OfferedBands(const AppState& app)
{
    std::string list;
    for (int i = 0; i < app.Bands.Count(); ++i) {
        const int code = app.Bands.CodeAt(i);
        // Bands that no model offers are skipped, so the list names only bands that
        // ModelOfBandCode can place.
        if (!ModelOfBandCode(app.Models, app.Bands, code))
            continue;
        if (!list.empty())
            list += ", ";
        list += "\"" + app.Bands.TextAt(i) + "\"";
    }
    return list;
}

constexpr CliOption Options[] = {
    {"--band", "", true},
    {"--output", "-o", true},
};

// Declared ahead so NewCommand can point at it while RunNew itself refers back to NewCommand.
int RunNew(const CommandArgs& args);

const Command NewCommand = {
    "new", "new [--band BAND] -o FILE.dat", CliText::NewSummary, CliText::NewDetails, 10, RunNew,
};
// Constructing this object registers the command, which is how main's FindCommand can find "new".
const CommandRegistration Registration{NewCommand};

int RunNew(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(NewCommand, args, Options, parsed, exitCode))
        return exitCode;
    // A bare file name is rejected with a hint, since the output is taken only from -o.
    if (!parsed.positional.empty())
        return UsageError(NewCommand, Say(CliText::FileGoesAfterOutput, {parsed.positional[0]}));
    const std::string* output = parsed.Value("--output");
    // A missing or empty -o fails before any program state is built.
    if (!output || output->empty())
        return UsageError(NewCommand, Say(CliText::MissingArgument, {"-o FILE.dat"}));

    AppState app;
    StartProgram(app);
    ProgramData& all = app.AllData;
    if (const std::string* band = parsed.Value("--band")) {
        int code = -1;
        // The loop does not stop at a match, so when two band texts share a key the later code
        // wins; -1 means no match.
        for (int i = 0; i < app.Bands.Count(); ++i)
            if (BandKey(app.Bands.TextAt(i)) == BandKey(*band))
                code = app.Bands.CodeAt(i);
        if (code < 0)
            return UsageError(NewCommand, Say(CliText::UnknownBand, {*band, OfferedBands(app)}));
        // A band text that matches but that no model can take gives BandWithoutModel, which lists
        // the bands that would work.
        if (!ApplyBand(all, app.Models, app.Bands, code, true))
            return UsageError(NewCommand,
                              Say(CliText::BandWithoutModel, {app.Bands.TextOf(code), OfferedBands(app)}));
    }
    // Without --band, the band left in AllData by StartProgram stands; with it, the applied band
    // is already in place.
    NewImageDefaults(all, app.Bands, CurrentLocalTime());
    if (!SaveDataFile(app, *output))
        return ExitFailure;
    // With no status stream the save is silent; the line names the file and the model and band the
    // image got.
    if (std::FILE* status = StatusStream())
        std::fprintf(status, "%s: %s\n", OutputName(*output).c_str(),
                     Say(CliText::NewImage, {all.ModelName, all.BandText}).c_str());
    return ExitOk;
}

}  // namespace

}  // namespace rk::cli
