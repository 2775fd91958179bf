#pragma once
// What every command shares: the program's state started as the desktop program starts it,
// failure lines on stderr, and opening and saving data files as File, Open and File, Save do.

#include <cstdio>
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
int MessageFailure(const MessageTable& messages, Msg id, std::string_view detail = {});

// ReadDataFile with the failure reported; false when the image was not loaded (the state is
// then unchanged). "-" reads the file from standard input.
bool OpenDataFile(AppState& app, const std::string& path);
// The data file as File, Save writes it (WriteOutput), with the failure reported; false when the
// file was not written. "-" writes the file to standard output.
bool SaveDataFile(AppState& app, const std::string& path);

// -q/--quiet: the lines that only report success are left out; data, warnings and errors stay.
void SetQuiet(bool quiet);
// Where a line that reports success goes: stdout, or stderr when stdout carries the command's
// data ("-o -"); null with --quiet.
std::FILE* StatusStream();

}  // namespace rk::cli
