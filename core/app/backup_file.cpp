/*
 * Names and places backups of a radio's memory, taken before a write. BackupsDir picks the folder
 * from the environment, and MakeBackupsDir creates it. SaveBackup copies the read state, lays the
 * radio's bytes into its image, builds a file name from the time, the model and the serial number,
 * picks a free path in the folder and writes a data file there.
 */
#include "core/app/backup_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/image/image.h"
#include "core/settings/radio_info.h"

namespace rk {

namespace {

constexpr const char* BackupsSubdir = "rk5100/backups/";

bool SafeChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Every run of other characters becomes one '-'; none at either end.
std::string SafePart(const std::string& text)
{
    // Example: "RK 5100/UHF" gives "RK-5100-UHF". A '-' is added only before the next kept
    // character, so a leading or trailing gap leaves none, and bytes of 0x80 and above count as a
    // gap whatever the locale says.
    std::string out;
    bool gap = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x80 && SafeChar(c)) {
            if (gap && !out.empty())
                out += '-';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

std::string EnvText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string BackupsDir(const std::string& xdgDataHome, const std::string& home)
{
    std::string base;
    if (!xdgDataHome.empty() && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else if (!home.empty())
        base = home + (home.back() == '/' ? "" : "/") + ".local/share";
    else
        return {};
    if (base.back() != '/')
        base += '/';
    return base + BackupsSubdir;
}

std::string CurrentBackupsDir()
{
    return BackupsDir(EnvText("XDG_DATA_HOME"), EnvText("HOME"));
}

bool MakeBackupsDir(const std::string& dir, std::string& error)
{
    namespace fs = std::filesystem;
    if (dir.empty()) {
        error = "no folder for backups ($HOME is not set)";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Success is judged by whether the folder exists afterwards, not by ec, so a folder that was
    // already there counts as made.
    if (fs::is_directory(dir))
        return true;
    error = "cannot make the folder \"" + dir + "\"" + (ec ? ": " + ec.message() : std::string());
    return false;
}

std::string BackupFileName(const LocalDateTime& when, const std::string& modelName,
                           const std::string& serialNumber)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day,
                  when.hour, when.minute, when.second);
    std::string model = SafePart(modelName);
    std::string serial = SafePart(serialNumber);
    if (model.empty())
        model = "radio";
    if (serial.empty())
        serial = "none";
    return std::string(stamp) + "_" + model + "_SN-" + serial + ".dat";
}

std::string UniqueBackupPath(const std::string& dir, const std::string& name,
                             const std::function<bool(const std::string&)>& exists)
{
    // The last four characters are taken to be ".dat": if "x.dat" is taken, the loop tries
    // "x-2.dat", then "x-3.dat", until exists says no.
    const std::string base = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    std::string path = dir + name;
    for (int n = 2; exists(path); ++n)
        path = dir + base + "-" + std::to_string(n) + ".dat";
    return path;
}

SavedBackup SaveBackup(const ProgramData& readState, const RadioBytes& radio, const std::string& dir,
                       const LocalDateTime& now)
{
    // Works on a copy, so the caller's state is untouched; only the copy's radio memory is
    // replaced by the bytes as read.
    ProgramData backup = readState;
    std::copy(radio.begin(), radio.end(), backup.Image.begin() + ImageOffset::RadioMemory);
    const std::string name = BackupFileName(now, backup.ModelName, SerialNumberText(backup.Image));
    SavedBackup result;
    result.path = UniqueBackupPath(dir, name, [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    });
    result.saved = WriteDataFile(result.path, backup, now);
    return result;
}

}  // namespace rk
