// rk5100-cli write (--port COMn | --device PATH)... FILE.dat [--backup DIR] [--verify] [--force]
// [--new-password TEXT]: opens the file as File, Open does and writes it to every radio given as
// the write dialog does, all radios at once.

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_program.h"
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

const std::string WriteDetails = std::string("options:\n") + std::string(PortOptionsHelp) +
    "                     Give --port or --device once per radio: all are written at once,\n"
    "                     each over its own port.\n"
    "  --backup DIR       keep the backups in DIR instead of the desktop program's folder,\n"
    "                     $XDG_DATA_HOME/rk5100/backups (~/.local/share/rk5100/backups).\n"
    "                     Every write reads each radio first and keeps what it held there,\n"
    "                     one file per radio named by date and time, model and serial\n"
    "                     number; a radio whose read fails is not written. A radio of\n"
    "                     another band than the file's is refused (BandError)\n"
    "  --no-backup        write without reading the radio first: no backup, and the radio's\n"
    "                     band is not checked (a warning says so)\n"
    "  --verify           read each radio back after the write and compare every byte sent;\n"
    "                     a difference is a VerifyError naming the first radio address\n"
    "  --force            answer Yes when the radio reports another model than the file's\n"
    "                     (the Modforce question) and write a radio of another band; without\n"
    "                     it nothing is written then\n"
    "  --new-password TEXT\n"
    "                     set a new radio password (up to 8 letters and digits), as the\n"
    "                     password window with its tick box on does; an empty TEXT clears\n"
    "                     the password\n"
    "  --json             one JSON line per radio, in the order they finished (see the\n"
    "                     README): {\"port\", \"device\", \"file\", \"ok\", \"model\", \"band\",\n"
    "                     \"backup\", \"band_checked\", \"verified\", \"new_password\",\n"
    "                     \"warnings\", \"error\"}\n"
    "\nThe write runs as Program, Write To Radio does: the ident block and the write time are\n"
    "stamped into the image before it is sent. The file itself is not changed. When the write\n"
    "fails, the message the program would show is printed as \"error: <Key>: <text>\"; when\n"
    "blocks had gone to the radio, a line that says the radio is left half-written follows:\n"
    "write the file again. With several radios a line per radio shows the progress on a\n"
    "terminal, then each radio gets a result line that starts with its port, all on stdout\n"
    "in the order the radios finished, failures included; the exit code is 0 only when\n"
    "every radio succeeded. Ctrl+C or SIGTERM ends the transfers (the end byte lets each\n"
    "radio leave programming mode), says where each stopped and exits with 130 or 143.\n";

const Command WriteCommand = {
    "write",
    "write (--port COMn | --device PATH)... FILE.dat [--backup DIR | --no-backup] [--verify] "
    "[--force] [--new-password TEXT] [--json]",
    "Write a data file to the radio over a serial port.",
    WriteDetails,
    60,
    RunWrite,
};
const CommandRegistration Registration{WriteCommand};

// The password box takes up to 8 characters; the radio shows letters and digits. Anything
// else would reach the radio as bytes it cannot display (or half a UTF-8 character).
std::string PasswordProblem(const std::string& text)
{
    if (text.size() > static_cast<std::size_t>(PasswordLength))
        return "--new-password takes up to 8 characters, got " + std::to_string(text.size());
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return AlnumOrBlank(static_cast<std::uint8_t>(c)) != ' ' || c == ' ';
    });
    if (!plain)
        return "--new-password takes letters, digits and blanks only";
    return {};
}

int RunWrite(const CommandArgs& args)
{
    ParsedArgs parsed;
    int exitCode = ExitOk;
    if (!ParseCommandArgs(WriteCommand, args, Options, parsed, exitCode))
        return exitCode;
    if (parsed.positional.size() != 1)
        return UsageError(WriteCommand,
                          parsed.positional.empty() ? "missing FILE.dat" : "give exactly one FILE.dat");
    std::vector<LinkTarget> targets;
    if (!ParseLinkTargets(WriteCommand, parsed, targets, exitCode))
        return exitCode;
    const std::string* backupDir = parsed.Value("--backup");
    if (backupDir && backupDir->empty())
        return UsageError(WriteCommand, "--backup needs a folder");
    const bool noBackup = parsed.Has("--no-backup");
    if (backupDir && noBackup)
        return UsageError(WriteCommand, "give --backup DIR or --no-backup, not both");
    const std::string* newPassword = parsed.Value("--new-password");
    if (newPassword)
        if (const std::string problem = PasswordProblem(*newPassword); !problem.empty())
            return UsageError(WriteCommand, problem);

    const std::string& path = parsed.positional[0];
    AppState app;
    StartProgram(app);
    if (!OpenDataFile(app, path))
        return ExitFailure;
    TALL& all = app.AllData;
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
