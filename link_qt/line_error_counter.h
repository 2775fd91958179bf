#pragma once
// Line errors (framing, parity, break, overrun) of a serial device. QSerialPort 6 no longer
// reports them, so the port asks the driver's error counters whenever data arrives: a counter
// that has grown since the last look is a line error. Linux only; elsewhere, and on devices
// without counters (a pseudo-terminal), nothing is ever reported.

#include <optional>

namespace rk {

class LineErrorCounter {
public:
    // Takes the counters of the open device `handle` as the starting point.
    void start(int handle);
    // True when a counter has grown since the last look.
    bool grown(int handle);

private:
    std::optional<long long> total_;
};

}  // namespace rk
