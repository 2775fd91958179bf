// rk5100-cli write (--port COMn | --device PATH)... FILE.dat [--backup DIR] [--verify] [--force]
// [--new-password TEXT]: opens the file as File, Open does and writes it to every radio given as
// the write dialog does, all radios at once.

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
#include "cli/cli_texts.h"
#include "cli/link_transfer.h"
#include "cli/radio_fleet.h"
#include "core/app/backup_file.h"
#include "core/image/image.h"
#include "core/settings/password_text.h"

namespace rk::cli {

namespace {

constexpr CliOption Options[] = {
    FleetPortOption,        FleetDeviceOption,          {"--force", "", false},  {"--new-password", "", true},
    {"--backup", "", true}, {"--no-backup", "", false}, {"--verify", "", false}, JsonOption,
};

int RunWrite(const CommandArgs& args);

const Command WriteCommand = {
    "write",
    "write (--port COMn | --device PATH)... FILE.dat [--backup DIR | --no-backup] [--verify] "
    "[--force] [--new-password TEXT] [--json]",
    CliText::WriteSummary,
    CliText::WriteDetails,
    60,
    RunWrite,
};
const CommandRegistration Registration{WriteCommand};

// The password box takes up to 8 characters; the radio shows letters and digits. Anything
// else would reach the radio as bytes it cannot display (or half a UTF-8 character).
std::string PasswordProblem(const std::string& text)
{
    if (text.size() > static_cast<std::size_t>(PasswordLength))
        return Say(CliText::PasswordTooLong, {std::to_string(text.size())});
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return AlnumOrBlank(static_cast<std::uint8_t>(c)) != ' ' || c == ' ';
    });
    if (!plain)
        return Say(CliText::PasswordCharacters);
    return {};
}

int RunWrite(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(WriteCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (!OneDataFileArgument(WriteCommand, parsed, exitCode))
        return exitCode;
    std::vector<LinkTarget> targets;
    if (!ParseLinkTargets(WriteCommand, parsed, targets, exitCode))
        return exitCode;
    const std::string* backupDir = parsed.Value("--backup");
    if (backupDir && backupDir->empty())
        return UsageError(WriteCommand, Say(CliText::BackupNeedsFolder));
    const bool noBackup = parsed.Has("--no-backup");
    if (backupDir && noBackup)
        return UsageError(WriteCommand, Say(CliText::BackupOrNoBackup));
    const std::string* newPassword = parsed.Value("--new-password");
    if (newPassword)
        if (const std::string problem = PasswordProblem(*newPassword); !problem.empty())
            return UsageError(WriteCommand, problem);

    const std::string& path = parsed.positional[0];
    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;
    ProgramData& all = app.AllData;
    if (newPassword) {
        StorePasswordText(all.Image.data() + ImageOffset::NewPassword, *newPassword);
        all.NewPasswordOn = true;
    }

    FleetWrite options;
    options.filePath = path;
    // The desktop program's write backs every radio up first, into its folder of backups.
    if (backupDir)
        options.backupDir = *backupDir;
    else if (!noBackup)
        options.backupDir = CurrentBackupsDir();
    options.json = parsed.Has(JsonOption.name);
    options.passwordCleared = newPassword && newPassword->empty();
    options.verify = parsed.Has("--verify");
    options.force = parsed.Has("--force");
    options.newPassword = newPassword != nullptr;
    options.passwordCleared =
        newPassword && PasswordText(all.Image.data() + ImageOffset::NewPassword).empty();
    return WriteRadios(app, targets, options);
}

}  // namespace

}  // namespace rk::cli
