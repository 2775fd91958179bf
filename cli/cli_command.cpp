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
    std::fputs("usage: rk5100-cli <command> [arguments]\n"
               "       rk5100-cli <command> --help\n"
               "       rk5100-cli --version\n\n"
               "Reads, edits and writes RK-5100 radio images (.dat data files).\n\n"
               "commands:\n",
               out);
    std::size_t width = 0;
    for (const Command& c : Commands())
        width = std::max(width, c.name.size());
    for (const Command& c : Commands())
        std::fprintf(out, "  %-*.*s  %.*s\n", static_cast<int>(width), static_cast<int>(c.name.size()),
                     c.name.data(), static_cast<int>(c.summary.size()), c.summary.data());
    std::fputs(
        "\nEvery command also takes -q, --quiet (leave out the lines that only report success)\n"
        "and -h, --help. A file name \"-\" reads standard input or writes standard output.\n"
        "An output (-o) that is the same file as an input is refused; a read-only file is\n"
        "never replaced. Every command also takes --language en|zh (or RK5100_LANGUAGE; else a locale "
        "starting\n"
        "with zh means Chinese): the language of tables, setting names, messages and notes.\n"
        "\nExit status: 0 done, 1 failed (nothing changed), 2 wrong arguments, 3 the files differ (diff),\n"
        "130/143 a transfer stopped by Ctrl+C or SIGTERM.\n",
        out);
}

void PrintCommandHelp(const Command& command, std::FILE* out)
{
    std::fprintf(out, "usage: rk5100-cli %.*s\n\n%.*s\n", static_cast<int>(command.synopsis.size()),
                 command.synopsis.data(), static_cast<int>(command.summary.size()), command.summary.data());
    if (!command.details.empty())
        std::fprintf(out, "\n%.*s", static_cast<int>(command.details.size()), command.details.data());
}

int UsageError(const Command& command, std::string_view message)
{
    std::fprintf(stderr, "error: %.*s (see 'rk5100-cli %.*s --help')\n", static_cast<int>(message.size()),
                 message.data(), static_cast<int>(command.name.size()), command.name.data());
    return ExitUsage;
}

bool ParseCommandArgs(const Command& command, const CommandArgs& args, std::span<const CliOption> options,
                      ParsedArgs& parsed, int& exitCode)
{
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
    SetQuiet(parsed.quiet);
    if (parsed.help) {
        PrintCommandHelp(command, stdout);
        exitCode = ExitOk;
        return false;
    }
    return true;
}

}  // namespace rk::cli
