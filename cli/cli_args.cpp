/*
 * Parses a command's arguments against its table of CliOption entries into a ParsedArgs. ParseArgs
 * walks the arguments once. Positional arguments, including everything after "--", are kept in
 * order. --help and --quiet in either form set flags. Every other option is looked up by its long
 * name or its alias, and its value is taken after "=", attached to a short alias, or from the next
 * argument. Options are stored under their long name, so Has and Value find them the same way
 * whichever form was typed.
 */
#include "cli/cli_args.h"

#include "cli/cli_texts.h"

namespace rk::cli {

bool ParsedArgs::Has(std::string_view name) const
{
    return Value(name) != nullptr;
}

const std::string* ParsedArgs::Value(std::string_view name) const
{
    // The scan runs to the end rather than stopping at the first match, so a repeatable option
    // yields the value of its last occurrence.
    const std::string* found = nullptr;
    for (const auto& [option, value] : options)
        if (option == name)
            found = &value;
    return found;
}

namespace {

const CliOption* FindOption(std::string_view name, std::span<const CliOption> options)
{
    // An option without a short form has an empty alias. Checking for that keeps an empty name
    // from matching such an option.
    for (const CliOption& o : options)
        if (o.name == name || (!o.alias.empty() && o.alias == name))
            return &o;
    return nullptr;
}

// "--output (-o)" for messages about an option that has a short form.
std::string OptionNames(const CliOption& option)
{
    std::string names(option.name);
    if (!option.alias.empty())
        names += " (" + std::string(option.alias) + ")";
    return names;
}

}  // namespace

bool ParseArgs(const std::vector<std::string>& args, std::span<const CliOption> options, ParsedArgs& parsed,
               std::string& error)
{
    // Clears parsed first, so a reused ParsedArgs keeps nothing from an earlier call, even when
    // this call fails.
    parsed = {};
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is a name (standard input or output), not an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The common options are looked up before the command's own table, so a command's table
        // cannot take over --help or --quiet.
        if (const CliOption* common = FindOption(arg, CommonOptions)) {
            (common->name == HelpOption.name ? parsed.help : parsed.quiet) = true;
            continue;
        }

        const bool longForm = arg.rfind("--", 0) == 0;
        // Only the long form splits at "=". A short form such as "-o=x" is looked up whole and
        // then handled as an attached value below.
        std::size_t valueAt = longForm ? arg.find('=') : std::string::npos;
        std::string_view name = std::string_view(arg).substr(0, valueAt);
        const CliOption* option = FindOption(name, options);
        // "-ovalue": a short option with its value attached.
        if (!option && !longForm && arg.size() > 2) {
            const CliOption* shortOption = FindOption(std::string_view(arg).substr(0, 2), options);
            if (shortOption && shortOption->takesValue && !shortOption->optionalValue) {
                option = shortOption;
                // With valueAt at 1, the value starts at index 2. For "-ofile.dat" the value is
                // "file.dat". An option whose value is optional never takes an attached value this
                // way.
                valueAt = 1;
                name = shortOption->alias;
            }
        }
        if (!option) {
            error = Say(CliText::UnknownOption, {name});
            return false;
        }

        std::string value;
        if (valueAt != std::string::npos) {
            if (!option->takesValue) {
                error = Say(CliText::TakesNoValue, {option->name});
                return false;
            }
            value = arg.substr(valueAt + 1);
        } else if (option->takesValue && !option->optionalValue) {
            if (i + 1 >= args.size()) {
                error = Say(CliText::NeedsValue, {option->name});
                return false;
            }
            // Whatever follows is taken as the value, even when it starts with "-". For example,
            // "-o -" takes "-" as the output.
            value = args[++i];
        }
        // The repeat check applies only to options with a value. A plain flag given twice is
        // stored twice without an error.
        if (option->takesValue && !option->repeatable && parsed.Has(option->name)) {
            error = Say(CliText::OptionTwice, {OptionNames(*option)});
            return false;
        }
        parsed.options.emplace_back(std::string(option->name), std::move(value));
    }
    return true;
}

}  // namespace rk::cli
