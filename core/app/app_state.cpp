/*
 * Fills the run-wide state at start-up, sets the defaults of a fresh image, and finds the folder
 * of the running executable.
 */
#include "core/app/app_state.h"

#include "core/catalog/catalog.h"
#include "core/image/image.h"
#include "core/state/sys_info.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>
#endif

namespace rk {

void StartUp(AppState& app, const std::string& appDir)
{
    // The data folder serves as the config folder too, so settings are read and written beside the
    // data files.
    StartUp(app, AppPaths{appDir, appDir});
}

void StartUp(AppState& app, const AppPaths& paths)
{
    ProgramData& all = app.AllData;
    all.AppDir = paths.DataDir;
    all.ConfigDir = paths.ConfigDir;
    all.NewPasswordOn = false;
    app.Window.CurrentChannel = 1;
    InitBands(app.Bands);
    InitModels(app.Models, all);
    LoadSysInfo(all, app.Window);
    // LoadMessages takes AppDir and LanguageName, so it runs after the folders are set and the
    // settings are loaded.
    LoadMessages(app.Messages, all.AppDir, all.LanguageName);
}

void ApplyStartDefaults(AppState& app, const LocalDateTime& now)
{
    ProgramData& all = app.AllData;
    // No band has code 0: the fallback band makes the first model offering it current, with
    // that model's default band.
    ApplyBand(all, app.Models, app.Bands, 0, false);
    ParseBand(all.BandText, all.BandLow, all.BandHigh);
    NewImageDefaults(all, app.Bands, now);
    all.Modified = false;
}

std::string ExecutableDir()
{
#ifdef _WIN32
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return ".\\";
        // A return equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats; a return of 0 falls back to the working directory.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t sep = path.find_last_of("\\/");
    return sep == std::string::npos ? ".\\" : path.substr(0, sep + 1);
#else
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminating zero and returns the byte count; a count that fills the buffer
    // may be cut short, so it is treated like a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return "./";  // no /proc: files are then looked for in the working directory
    path.resize(static_cast<std::size_t>(n));
    const std::size_t sep = path.rfind('/');
    return sep == std::string::npos ? "./" : path.substr(0, sep + 1);
#endif
}

}  // namespace rk
