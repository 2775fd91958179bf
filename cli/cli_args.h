#pragma once
// Command-line options: "--name value", "--name=value", short aliases ("-o value"), plain
// flags, options whose value may be left out ("--renumber" or "--renumber=5"), and positional
// arguments in any order; "--" ends the options.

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
};

// --json: output for programs (meanings, not bits; see the README).
inline constexpr CliOption JsonOption{"--json", "", false};

struct ParsedArgs {
    std::vector<std::string> positional;
    // Options by their long name, in the order given; flags have an empty value.
    std::vector<std::pair<std::string, std::string>> options;
    bool help = false;  // --help or -h

    bool Has(std::string_view name) const;
    // The value of the last occurrence; nullptr when the option was not given.
    const std::string* Value(std::string_view name) const;
};

// False, with a one-line `error`, for an unknown option, a missing value or a value given to a
// flag.
bool ParseArgs(const std::vector<std::string>& args, std::span<const CliOption> options, ParsedArgs& parsed,
               std::string& error);

}  // namespace rk::cli
