#pragma once
// The phrases rk5100-cli adds of its own around the program's messages, notes and window texts,
// in both languages of a run (cli_language.h). %1, %2 ... stand for values (FillNote).

#include <initializer_list>
#include <string>
#include <string_view>

namespace rk::cli {

enum class CliText {
    Interrupted,
    ReadNotSaved,
    NoBackupBandUnchecked,
    BackupReadFailed,
    NothingWrittenForce,
    NothingWrittenSignal,
    NothingWrittenToRadio,
    BackupNotSaved,
    ResultWritten,
    ResultRead,
    ResultHoldsFile,
    ResultDiffers,
    NewPasswordSet,
    NewPasswordCleared,
    BackupSaved,
    Verified,
    RadiosFailed,
    AnsweredYesForce,
    WrittenAnywayForce,
    NoValidAnswer,
    ListPortsHint,
    PortHelp,
    Empty,
    ChannelWord,
    FunctionSettingWord,
    OffsetWord,
    NeverWritten,
};

// The phrase in the run's language, %1 .. filled with `values`.
std::string Say(CliText text, std::initializer_list<std::string_view> values = {});

}  // namespace rk::cli
