#pragma once
// Backups of a radio taken before a write: the folder they go to and the name of each file, so
// that what a radio held before it was written can always be found again and told apart from
// the backups of the other radios of a fleet.

#include <functional>
#include <string>

#include "core/common/local_time.h"
#include "core/image/data_file.h"
#include "core/link/sent_image.h"
#include "core/state/program_data.h"

namespace rk {

// The backups folder: $XDG_DATA_HOME/rk5100/backups/ when that is an absolute path, else
// $HOME/.local/share/rk5100/backups/; empty without either. Ends with '/'.
std::string BackupsDir(const std::string& xdgDataHome, const std::string& home);
// The same from this run's environment.
std::string CurrentBackupsDir();

// Makes `dir` and the folders above it when they are missing. False, with the system's reason
// in `error`, when it is no folder afterwards, or when `dir` is empty (no folder for backups).
bool MakeBackupsDir(const std::string& dir, std::string& error);

// "20240517-134509_RK-5100-UHF_SN-A1B2C3.dat": when, which model, which radio (its serial
// number; "SN-none" when the radio has none). Only letters, digits, '-' and '_' appear before
// ".dat", so the name is valid on every file system and never names another folder.
std::string BackupFileName(const LocalDateTime& when, const std::string& modelName,
                           const std::string& serialNumber);

// `dir` + `name`, or, when `exists` says that path is taken (two radios without a serial
// number backed up in the same second), the name with "-2", "-3" ... before ".dat".
std::string UniqueBackupPath(const std::string& dir, const std::string& name,
                             const std::function<bool(const std::string&)>& exists);

// What keeping a backup came to: the file it went to, and how saving it went.
struct SavedBackup {
    std::string path;
    FileResult saved;
};

// Keeps what a radio held before it is written: `radio` (its memory as the backup read received
// it, before any normalisation) under the model and band that read made current in `readState`,
// as a data file in `dir` named by `now`, the model and the radio's serial number. The file
// holds the radio's bytes unchanged, so writing it back restores the radio as it was.
SavedBackup SaveBackup(const ProgramData& readState, const RadioBytes& radio, const std::string& dir,
                       const LocalDateTime& now);

}  // namespace rk
