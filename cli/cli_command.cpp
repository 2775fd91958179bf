/*
 * Keeps the process-wide command table and the help and usage-error printing that all commands
 * share. Each CommandRegistration inserts its command into a function-local static vector, kept
 * sorted by order. Commands, FindCommand and PrintOverview read that vector. ParseCommandArgs is
 * what a command's run function calls first: it answers --list-options, parses the options,
 * applies --quiet and answers --help before the command does its own work.
 */
#include "cli/cli_command.h"

#include <algorithm>

#include "cli/cli_program.h"

namespace rk::cli {

namespace {

std::vector<Command>& Table()
{
    // Built on first use: registrations run during static initialisation in any order.
    static std::vector<Command> table;
    return table;
}

}  // namespace

CommandRegistration::CommandRegistration(const Command& command)
{
    std::vector<Command>& table = Table();
    // Inserts the new command before the first one with a larger order, so commands with equal
    // orders stay in registration order. For example, orders 1, 3 plus a new 3 give 1, 3, 3, with
    // the new command last.
    const auto at =
        std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.order > command.order; });
    table.insert(at, command);
}

const std::vector<Command>& Commands()
{
    return Table();
}

const Command* FindCommand(std::string_view name)
{
    for (const Command& c : Table())
        if (c.name == name)
            return &c;
    return nullptr;
}

void PrintOverview(std::FILE* out)
{
    std::fputs(Say(CliText::OverviewHead).c_str(), out);
    std::size_t width = 0;
    for (const Command& c : Commands())
        width = std::max(width, c.name.size());
    // "%-*.*s" pads each name to the longest name's length. The precision limits printing to the
    // string_view's size, because its data need not end in a nul.
    for (const Command& c : Commands())
        std::fprintf(out, "  %-*.*s  %s\n", static_cast<int>(width), static_cast<int>(c.name.size()),
                     c.name.data(), Say(c.summary).c_str());
    std::fputs(Say(CliText::OverviewTail).c_str(), out);
}

void PrintCommandHelp(const Command& command, std::FILE* out)
{
    // The UsageLine phrase ends in its own newline, so the format's "\n" adds an empty line
    // between the usage line and the summary.
    std::fprintf(out, "%s\n%s\n", Say(CliText::UsageLine, {command.synopsis}).c_str(),
                 Say(command.summary).c_str());
    // The details phrase gets the port-options text as its first value. Phrases with a %1 place
    // show those lines there; phrases without one do not use the value.
    std::fprintf(out, "\n%s", Say(command.details, {Say(CliText::PortOptionsHelp)}).c_str());
}

int UsageError(const Command& command, std::string_view message)
{
    ProgramUsageError(message, "rk5100-cli " + std::string(command.name));
    return ExitUsage;
}

void ProgramUsageError(std::string_view message, const std::string& helpOf)
{
    std::fprintf(stderr, "%s\n", Say(CliText::UsageErrorLine, {message, helpOf}).c_str());
}

bool ParseCommandArgs(const Command& command, const CommandArgs& args, std::span<const CliOption> options,
                      ParsedArgs& parsed, int& exitCode)
{
    // --list-options is recognised only as the sole argument. It lists the command's own options
    // followed by the listed common options, including --language. It then returns false with
    // ExitOk so the caller stops.
    if (args.size() == 1 && args[0] == ListOptionsArgument) {
        for (const std::span<const CliOption> table :
             {options, std::span<const CliOption>(ListedCommonOptions)})
            for (const CliOption& o : table)
                std::printf("%.*s%s%.*s\n", static_cast<int>(o.name.size()), o.name.data(),
                            o.alias.empty() ? "" : " ", static_cast<int>(o.alias.size()), o.alias.data());
        exitCode = ExitOk;
        return false;
    }
    std::string error;
    if (!ParseArgs(args, options, parsed, error)) {
        exitCode = UsageError(command, error);
        return false;
    }
    // Quiet takes effect before --help is handled and before the command runs, so every status
    // line the command prints afterwards respects it.
    SetQuiet(parsed.quiet);
    if (parsed.help) {
        PrintCommandHelp(command, stdout);
        exitCode = ExitOk;
        return false;
    }
    return true;
}

}  // namespace rk::cli
