#pragma once
// The command table of rk5100-cli. Each command lives in its own file and enters the table
// with a static CommandRegistration; its help texts, in both languages of a run, are phrases of
// the command line's table (cli_texts.h).

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_texts.h"

namespace rk::cli {

// ExitDifferent: a comparison found differences (diff, verify).
enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2, ExitDifferent = 3 };

using CommandArgs = std::vector<std::string>;

struct Command {
    std::string_view name;                // "show"
    std::string_view synopsis;            // "show FILE.dat [--json]"
    CliText summary;                      // one line for the overview
    CliText details;                      // the rest of `<command> --help`: options, values, notes
    int order;                            // place in the overview, smallest first
    int (*run)(const CommandArgs& args);  // the arguments after the command name
};

struct CommandRegistration {
    explicit CommandRegistration(const Command& command);
};

// Every registered command, in overview order.
const std::vector<Command>& Commands();
const Command* FindCommand(std::string_view name);

void PrintOverview(std::FILE* out);
void PrintCommandHelp(const Command& command, std::FILE* out);

// Prints "error: <message> (see 'rk5100-cli <command> --help')" in the run's language and
// returns ExitUsage.
int UsageError(const Command& command, std::string_view message);
// The same for the program as a whole: "error: <message> (see '<helpOf> --help')".
void ProgramUsageError(std::string_view message, const std::string& helpOf);

// `<command> --list-options` prints every option the command takes, one per line with its
// short form ("--output -o"), for completion scripts and the check that the manual page and
// the completion know every option.
inline constexpr std::string_view ListOptionsArgument = "--list-options";

// Parses the arguments of `command` against `options` (the CommonOptions are always known and
// --quiet takes effect here).
// Returns false when the command must stop at once: after printing its help or its options
// (exitCode ExitOk) or a usage error (ExitUsage).
bool ParseCommandArgs(const Command& command, const CommandArgs& args, std::span<const CliOption> options,
                      ParsedArgs& parsed, int& exitCode);

}  // namespace rk::cli
