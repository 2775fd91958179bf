#pragma once
// Ctrl+C (SIGINT) and SIGTERM while the program talks to a radio. Dying at once would leave the
// radio in programming mode - or half written - without a word; instead the transfer is ended
// as the protocol allows and the program says where it stopped, then exits with 128 + the
// signal's number (130, 143). A second signal ends the program at once.

#include <functional>
#include <string>

namespace rk::cli {

class StopSignals {
public:
    // Catches the signals until destroyed; `stop` runs on the Qt event loop (which must exist)
    // once, when the first of them arrives.
    explicit StopSignals(std::function<void()> stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that arrived; 0 when none did.
    int received() const;

private:
    struct Watch;
    Watch* watch_;
};

// 128 + the signal's number: what a shell shows for a program that a signal ended.
int SignalExitCode(int signal);
// "SIGINT", "SIGTERM".
std::string SignalName(int signal);

}  // namespace rk::cli
