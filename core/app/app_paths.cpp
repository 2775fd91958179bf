#include "core/app/app_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/app/app_state.h"
#include "core/common/atomic_file.h"
#include "core/state/sys_info.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace rk {

namespace fs = std::filesystem;

namespace {

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The shipped files are beside the executable: a copy run from its own folder.
bool HoldsDataFiles(const std::string& dir)
{
    for (const char* name : {SysInfoFileName, "Chinese.Ini", "English.Ini"})
        if (IsFile(dir + name))
            return true;
    return false;
}

bool IsWritableDir(const std::string& dir)
{
#ifdef _WIN32
    (void)dir;
    return true;
#else
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
#endif
}

std::string WithSeparator(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string UserConfigDir(const std::string& xdgConfigHome, const std::string& home)
{
    // The XDG rules ignore a relative path: it would depend on the working directory.
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/')
        return WithSeparator(xdgConfigHome) + "rk5100/";
    if (!home.empty())
        return WithSeparator(home) + ".config/rk5100/";
    return "";
}

AppPaths LocateAppPaths(const std::string& exeDir, const std::string& userConfigDir, bool exeDirWritable)
{
    AppPaths paths;
    const std::string installed = exeDir + "../share/rk5100/";
    std::error_code ec;
    if (!HoldsDataFiles(exeDir) && fs::is_directory(installed, ec)) {
        paths.DataDir = WithSeparator(fs::weakly_canonical(installed, ec).string());
        if (ec)
            paths.DataDir = installed;
        // An installed program never writes into its own folders, whoever runs it.
        paths.ConfigDir = userConfigDir.empty() ? paths.DataDir : userConfigDir;
        return paths;
    }
    paths.DataDir = exeDir;
    paths.ConfigDir = exeDirWritable || userConfigDir.empty() ? exeDir : userConfigDir;
    return paths;
}

AppPaths CurrentAppPaths()
{
    const std::string exeDir = ExecutableDir();
    return LocateAppPaths(exeDir, UserConfigDir(Env("XDG_CONFIG_HOME"), Env("HOME")), IsWritableDir(exeDir));
}

bool PrepareConfigDir(const AppPaths& paths)
{
    if (paths.ConfigDir == paths.DataDir || IsFile(paths.ConfigDir + SysInfoFileName))
        return true;
    std::error_code ec;
    fs::create_directories(paths.ConfigDir, ec);
    if (ec)
        return false;
    std::string bytes;
    if (!ReadWholeFile(paths.DataDir + SysInfoFileName, bytes))
        return true;  // nothing shipped: the settings file is made at the first save
    return WriteFileAtomically(paths.ConfigDir + SysInfoFileName, bytes.data(), bytes.size());
}

}  // namespace rk
