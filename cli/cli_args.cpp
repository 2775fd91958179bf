#include "cli/cli_args.h"

namespace rk::cli {

bool ParsedArgs::Has(std::string_view name) const
{
    return Value(name) != nullptr;
}

const std::string* ParsedArgs::Value(std::string_view name) const
{
    const std::string* found = nullptr;
    for (const auto& [option, value] : options)
        if (option == name)
            found = &value;
    return found;
}

bool ParseArgs(const std::vector<std::string>& args, std::span<const CliOption> options, ParsedArgs& parsed,
               std::string& error)
{
    parsed = {};
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is a name, not an option.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }

        const std::size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string_view name = std::string_view(arg).substr(0, eq);
        const CliOption* option = nullptr;
        for (const CliOption& o : options)
            if (o.name == name || (!o.alias.empty() && o.alias == name))
                option = &o;
        if (!option) {
            error = "unknown option " + std::string(name);
            return false;
        }

        std::string value;
        if (eq != std::string::npos) {
            if (!option->takesValue) {
                error = std::string(option->name) + " takes no value";
                return false;
            }
            value = arg.substr(eq + 1);
        } else if (option->takesValue && !option->optionalValue) {
            if (i + 1 >= args.size()) {
                error = std::string(option->name) + " needs a value";
                return false;
            }
            value = args[++i];
        }
        parsed.options.emplace_back(std::string(option->name), std::move(value));
    }
    return true;
}

}  // namespace rk::cli
