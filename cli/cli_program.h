#pragma once
// What every command shares: the program's state started as the desktop program starts it,
// failure lines on stderr, and opening and saving data files as File, Open and File, Save do.

#include <string>
#include <string_view>

#include "core/app/app_state.h"
#include "core/lang/messages.h"

namespace rk::cli {

// StartUp with the executable's directory, the messages of the run's language (cli_language.h),
// then the start-up defaults: the first model with its default band and a
// new image. The command-line program never writes SysInfo.Ini.
void StartProgram(AppState& app);

// "error: <message>" on stderr; returns ExitFailure.
int Failure(std::string_view message);
// "error: <Key>: <message text>", followed by " (<detail>)" when there is one; returns
// ExitFailure.
int MessageFailure(const TLanguage& messages, Msg id, std::string_view detail = {});

// ReadDataFile with the failure reported; false when the image was not loaded (the state is
// then unchanged).
bool OpenDataFile(AppState& app, const std::string& path);
// WriteDataFile (atomic) with the failure reported; false when the file was not written.
bool SaveDataFile(AppState& app, const std::string& path);

}  // namespace rk::cli
