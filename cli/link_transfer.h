#pragma once
// What `read` and `write` share: the port options, one unattended run of the link with a
// progress bar, and failures reported by the key of the message the dialog would show.

#include <string>

#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "cli/transfer_failure.h"
#include "core/app/app_state.h"
#include "core/link/link_listener.h"

namespace rk {
class LinkRunner;
}

namespace rk::cli {

// --port COMn or --device PATH.
struct LinkTarget {
    std::string portName;  // "COM3": the device comes from the COM map of SysInfo.Ini
    std::string device;    // a device path used as it stands
    // "COM3 (/dev/ttyUSB0)" or "/dev/pts/4", for messages.
    std::string Describe(const std::string& openedDevice) const;
};

inline constexpr CliOption PortOption{"--port", "", true};
inline constexpr CliOption DeviceOption{"--device", "", true};
// The same for a command that works on many radios at once: given once per radio.
inline constexpr CliOption FleetPortOption{"--port", "", true, false, true};
inline constexpr CliOption FleetDeviceOption{"--device", "", true, false, true};

// Exactly one of --port and --device; false with a usage error otherwise.
bool ParseLinkTarget(const Command& command, const ParsedArgs& parsed, LinkTarget& target, int& exitCode);

enum class Transfer { Read, Write };

// Runs one read or write on app.AllData as the dialog does (Ok pressed as soon as the port is
// open; the Modforce question answered with `force`). Progress goes to stderr when it is a
// terminal. On failure prints "error: <Key>: <message text> (<detail>)", the detail ending with
// where the transfer stopped (followed, when a write stopped part-way, by the WriteIncomplete
// note on a line of its own) and returns ExitFailure; SIGINT or SIGTERM ends the transfer
// (InterruptedFailure) and returns 130 or 143; on success returns ExitOk and `opened`
// names the device used.
int RunTransfer(AppState& app, Transfer transfer, const LinkTarget& target, bool force, std::string& opened);

#ifdef RK_HAVE_LINK
// What RunTransfer says about a transfer of `runner` that ended with `outcome` (for the
// commands that run several transfers).
TransferFailure TransferFailureOf(const AppState& app, const LinkRunner& runner, LinkOutcome outcome,
                                  const LinkTarget& target);
// A transfer that `signal` stopped: where it stopped, for a read that nothing was saved, for a
// write the partly-written note; its exit code is 128 + signal.
TransferFailure InterruptedFailure(const AppState& app, const LinkRunner& runner, int signal,
                                   const LinkTarget& target);
// The blocks the radio has acknowledged so far, 0..46: what progress lines and failures count.
int BlocksDone(const LinkRunner& runner);
#endif

}  // namespace rk::cli
