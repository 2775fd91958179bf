#pragma once
// Where the program's files are.
//
// A copy run from a folder of its own (a build tree, an unpacked folder) keeps everything beside
// its executables: the language files, the help and SysInfo.Ini. An installed copy finds its
// data in the install's data folder (<prefix>/share/rk5100, beside <prefix>/bin) and keeps each
// user's SysInfo.Ini in $XDG_CONFIG_HOME/rk5100 (default ~/.config/rk5100), made from the shipped
// default on first use. A copy of its own whose folder cannot be written keeps its settings in
// the user's config folder too.

#include <string>

namespace rk {

struct AppPaths {
    std::string DataDir;    // language files, help, the shipped SysInfo.Ini; ends with '/'
    std::string ConfigDir;  // the SysInfo.Ini that is read and written; ends with '/'
};

// The folder of the settings in the user's home: $XDG_CONFIG_HOME/rk5100/ when that is an
// absolute path, else $HOME/.config/rk5100/; empty without either.
std::string UserConfigDir(const std::string& xdgConfigHome, const std::string& home);

// The paths for an executable in `exeDir` (ending with '/'), given the user's config folder and
// whether this user may write into `exeDir`.
AppPaths LocateAppPaths(const std::string& exeDir, const std::string& userConfigDir, bool exeDirWritable);

// The paths of this run: the executable's folder and the environment.
AppPaths CurrentAppPaths();

// Makes the config folder and copies the shipped SysInfo.Ini into it when it has none yet.
// Nothing to do when both folders are the same. False when the copy could not be made; the
// program then runs on the shipped settings.
bool PrepareConfigDir(const AppPaths& paths);

}  // namespace rk
