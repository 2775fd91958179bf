// rk5100-cli: the radio image program without windows. Commands live in their own files and
// register themselves (cli_command.h); this file only dispatches.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_language.h"
#include "cli/cli_texts.h"

using namespace rk::cli;

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // ChooseRunLanguage runs before the empty check and the command lookup, so both see args as it
    // leaves them; a false result is a usage error carrying its message.
    if (std::string error; !ChooseRunLanguage(args, error)) {
        ProgramUsageError(error, "rk5100-cli");
        return ExitUsage;
    }
    // With no command the overview goes to stderr with ExitUsage, while an explicit help request
    // prints it to stdout with ExitOk.
    if (args.empty()) {
        PrintOverview(stderr);
        return ExitUsage;
    }
    const std::string& name = args[0];
    if (name == "--version") {
        std::printf("rk5100-cli %s\n", RK_VERSION);
        return ExitOk;
    }
    // "help NAME" prints only that command's help; an unknown NAME is a usage error rather than
    // falling back to the overview.
    if (name == "--help" || name == "-h" || name == "help") {
        if (args.size() > 1) {
            if (const Command* command = FindCommand(args[1])) {
                PrintCommandHelp(*command, stdout);
                return ExitOk;
            }
            ProgramUsageError(Say(CliText::UnknownCommand, {args[1]}), "rk5100-cli");
            return ExitUsage;
        }
        PrintOverview(stdout);
        return ExitOk;
    }

    const Command* command = FindCommand(name);
    if (!command) {
        ProgramUsageError(Say(CliText::UnknownCommand, {name}), "rk5100-cli");
        return ExitUsage;
    }
    // Only std::exception-derived throws are caught here; they become "error: <what>" and
    // ExitFailure.
    try {
        return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return ExitFailure;
    }
}
