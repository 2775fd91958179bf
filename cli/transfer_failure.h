#pragma once
// What is said about a radio whose transfer failed: the message of the table the dialog would
// show (its key and text) or a failure of the command line's own, the detail, and notes on
// lines of their own (the partly-written radio, what was not done). One value, printed as
// lines for people or as a JSON object for programs.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "core/lang/messages.h"

namespace rk::cli {

struct TransferFailure {
    std::string key;  // "ComError"; empty for a failure that is no message of the table
    std::string text;
    std::string detail;
    std::vector<std::string> notes;
    int exitCode = ExitFailure;
    std::string signal;  // "SIGINT" when a signal stopped the transfer

    // "error: <Key>: <text> (<detail>)", then each note.
    std::vector<std::string> Lines() const;
    // {"key", "text", "detail", "notes", "signal"}; key and signal null when there is none.
    std::string Json() const;
};

TransferFailure MessageFailureOf(const MessageTable& messages, Msg id, std::string detail);
TransferFailure OwnFailure(std::string text, std::string detail = {});

// Every line, each after `prefix` ("COM1: " in a run with several radios).
void PrintFailure(const TransferFailure& failure, std::FILE* out, const std::string& prefix = {});

}  // namespace rk::cli
