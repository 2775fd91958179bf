#pragma once
// Command-line options: "--name value", "--name=value", short aliases with the value apart or
// attached ("-o value", "-ovalue"), plain flags, options whose value may be left out
// ("--renumber" or "--renumber=5"), and positional arguments in any order; "--" ends the
// options. An option with a value is given once unless it is one of many (a --set of edit,
// a --port of a fleet write): a second one is a mistake, never "the last one wins".

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk::cli {

struct CliOption {
    std::string_view name;   // "--output"
    std::string_view alias;  // "-o", or ""
    bool takesValue;
    // The value comes only after "=": the option alone has an empty value and never takes the
    // next argument.
    bool optionalValue = false;
    // May be given again, each occurrence a value of its own.
    bool repeatable = false;
};

// The options every command takes besides its own.
inline constexpr CliOption HelpOption{"--help", "-h", false};
inline constexpr CliOption QuietOption{"--quiet", "-q", false};
inline constexpr CliOption CommonOptions[] = {HelpOption, QuietOption};
// --language is taken out of the command line before a command parses it (cli_language.h), so
// only the option lists that documents and completion read name it.
inline constexpr CliOption LanguageOption{"--language", "", true};
inline constexpr CliOption ListedCommonOptions[] = {HelpOption, QuietOption, LanguageOption};
// --json: output for programs (meanings, not bits; see the README).
inline constexpr CliOption JsonOption{"--json", "", false};

struct ParsedArgs {
    std::vector<std::string> positional;
    // Options by their long name, in the order given; flags have an empty value.
    std::vector<std::pair<std::string, std::string>> options;
    bool help = false;   // --help or -h
    bool quiet = false;  // --quiet or -q: lines that only report success are left out

    bool Has(std::string_view name) const;
    // The value of the option (the last one of a repeatable option); nullptr when the option was not given.
    const std::string* Value(std::string_view name) const;
};

// False, with a one-line `error`, for an unknown option, a missing value, a value given to a
// flag or an option with a value given twice.
bool ParseArgs(const std::vector<std::string>& args, std::span<const CliOption> options, ParsedArgs& parsed,
               std::string& error);

}  // namespace rk::cli
