#pragma once
// Several radios at once: every radio over its own port, all in one event loop (the link
// sessions are event driven, so no threads are needed). A write may back each radio up first
// (refusing a radio of another band) and read it back afterwards; a check reads each radio and
// compares it with the data file. One radio runs the same way, with the output of a single
// transfer.

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/link_transfer.h"
#include "core/app/app_state.h"

namespace rk::cli {

// Every --port and --device given, in order; at least one, none twice. False with a usage
// error otherwise.
bool ParseLinkTargets(const Command& command, const ParsedArgs& parsed, std::vector<LinkTarget>& targets,
                      int& exitCode);

struct FleetWrite {
    std::string filePath;                  // for the result lines
    std::optional<std::string> backupDir;  // back each radio up into this folder first
    bool verify = false;                   // read each radio back after the write
    bool force = false;                    // write a radio of another model or band anyway
    bool newPassword = false;              // for the result line
    bool passwordCleared = false;          // the new password is empty: the radio asks for none
    bool json = false;                     // one JSON line per radio instead of text
};

// Writes app.AllData (as the file was opened) to every target. One result line per radio, in
// the order they finished. Exit 0 when every radio succeeded, 1 otherwise, 130 or 143 when
// SIGINT or SIGTERM stopped the run.
int WriteRadios(AppState& app, const std::vector<LinkTarget>& targets, const FleetWrite& options);

// Reads every target and compares it with app.AllData as a write of it would send it (the write
// time aside). Exit 0 when all agree, 3 when a radio differs, 1 when a radio could not be read.
int VerifyRadios(AppState& app, const std::vector<LinkTarget>& targets, const std::string& filePath,
                 bool json);

// The exit code for a check that found differences.
inline constexpr int ExitDiffers = 3;

}  // namespace rk::cli
