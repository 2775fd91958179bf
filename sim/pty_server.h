#pragma once
// Serves a VirtualRadio on a pseudo-terminal: a program under test opens the slave device as if
// it were the serial port of a programming cable.

#include "sim/virtual_radio.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace rk::sim {

struct PtyServerOptions {
    // Emulate 2400 baud 8N2 (11 bits a byte): a received byte counts only once its line time is
    // over, answers go out one byte per line time.
    bool lineTime = false;
    // Pause between the pieces of a split answer.
    std::chrono::milliseconds pieceGap{30};
    // A command that pauses longer than this is dropped (the radio's receive timeout).
    std::chrono::milliseconds commandTimeout{100};
    // Where to log what is received and answered; none for silence.
    std::FILE* log = nullptr;
};

constexpr std::chrono::microseconds kLineTimePerByte{4583};  // 11 bits at 2400 baud

class PtyServer {
public:
    PtyServer(VirtualRadio& radio, PtyServerOptions options = {});
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal (raw, 2400 8N2) and keeps a slave descriptor open, so the
    // master side stays usable while clients open and close the device.
    bool open(std::string* error);
    const std::string& slavePath() const { return slavePath_; }

    // Serves the radio until requestStop(). False if the pseudo-terminal fails for good.
    // The radio's command log is emptied whenever it passes 100000 entries.
    bool run(std::string* error);
    // Safe to call from a signal handler or another thread.
    void requestStop();

private:
    VirtualRadio& radio_;
    PtyServerOptions options_;
    int master_ = -1;
    int slaveKeeper_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::string slavePath_;
};

}  // namespace rk::sim
