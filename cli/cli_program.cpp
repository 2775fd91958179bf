/*
 * Gives the commands their common start-up and data-file handling. StartProgram loads the program
 * state and the messages in the run's language. OpenDataFile and SaveDataFile read and write a
 * data file by path, or through the standard streams for "-". Failure and MessageFailure print the
 * "error:" lines and return ExitFailure. A function-local quiet flag, set by SetQuiet, makes
 * StatusStream return null so that callers skip their success lines.
 */
#include "cli/cli_program.h"

#include <cstdio>
#include <filesystem>

#include "cli/cli_command.h"
#include "cli/cli_language.h"
#include "cli/cli_texts.h"
#include "cli/standard_streams.h"
#include "core/image/data_file.h"

namespace rk::cli {

void StartProgram(AppState& app)
{
    const AppPaths paths = CurrentAppPaths();
    PrepareConfigDir(paths);  // without a copy the shipped settings are used
    StartUp(app, paths);
    // The run's language, not the desktop program's choice: its messages, notes and the
    // window texts of its language file (the list of SysInfo.Ini is "Chinese|English").
    ProgramData& all = app.AllData;
    // LanguageName must be set before LoadMessages, which receives it, so the messages load in the
    // run's language and not the one StartUp chose.
    all.LanguageName = std::string(RunLanguageName());
    all.LanguageIndex = RunLanguage() == CliLanguage::Chinese ? 0 : 1;
    LoadMessages(app.Messages, all.AppDir, all.LanguageName);
    ApplyStartDefaults(app, CurrentLocalTime());
}

int Failure(std::string_view message)
{
    // The message is printed with an explicit length, because a string_view need not end in a nul.
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
    return ExitFailure;
}

int MessageFailure(const MessageTable& messages, Msg id, std::string_view detail)
{
    const std::string_view key = MessageKey(id);
    const std::string& text = messages.Text(id);
    std::fprintf(stderr, "error: %.*s: %s", static_cast<int>(key.size()), key.data(), text.c_str());
    if (!detail.empty())
        std::fprintf(stderr, " (%.*s)", static_cast<int>(detail.size()), detail.data());
    std::fputc('\n', stderr);
    return ExitFailure;
}

bool OpenDataFile(AppState& app, const std::string& path)
{
    // A folder opens as an empty stream on some systems; name the real problem.
    std::error_code ec;
    // The error_code overload does not throw. A path that cannot be checked counts as not being a
    // folder and goes on to the read, which reports its own failure.
    if (std::filesystem::is_directory(path, ec)) {
        Failure(Say(CliText::OpenFolder, {path}));
        return false;
    }
    FileResult r;
    if (IsStandardStream(path)) {
        std::string bytes;
        // A standard stream cannot be opened by path, so it is read into memory first and then
        // parsed by ReadDataBytes. If that read fails, this function returns false without
        // printing anything itself.
        if (!ReadInput(path, bytes, DataFileSize))
            return false;
        r = ReadDataBytes(bytes, app.AllData, app.Models, app.Bands);
    } else {
        r = ReadDataFile(path, app.AllData, app.Models, app.Bands);
    }
    switch (r.status) {
    case FileResult::Ok: return true;
    case FileResult::ModError:
        MessageFailure(app.Messages, Msg::ModError,
                       (IsStandardStream(path) ? InputName(path) : path) + ": " +
                           (r.notice ? NoteText(app.Messages, *r.notice) : r.detail));
        return false;
    case FileResult::IoError: Failure(r.detail); return false;
    }
    // Reached only for a status outside the cases above.
    return false;
}

bool SaveDataFile(AppState& app, const std::string& path)
{
    if (!WriteOutput(path, DataFileBytes(app.AllData, CurrentLocalTime())))
        return false;
    // Modified is cleared only after a successful write, so a failed save leaves the image marked
    // as changed.
    app.AllData.Modified = false;
    return true;
}

namespace {

bool& QuietRun()
{
    static bool quiet = false;
    return quiet;
}

}  // namespace

void SetQuiet(bool quiet)
{
    QuietRun() = quiet;
}

std::FILE* StatusStream()
{
    if (QuietRun())
        return nullptr;
    // Success lines move to stderr when stdout carries the command's data, so they never mix into
    // the data written there.
    return StandardOutputCarriesData() ? stderr : stdout;
}

}  // namespace rk::cli
