#pragma once
// The serial port as the link sessions see it. The sessions own no I/O: the desktop program and
// the command-line program bind this to a real serial port, the tests to a fake one.

#include <cstdint>
#include <optional>
#include <span>

namespace rk {

class LinkPort {
public:
    virtual ~LinkPort() = default;

    // Opens port "COM<portNumber>" at 2400 baud, 8 data bits, no parity, 2 stop bits, no flow
    // control, DTR and RTS raised. False when the port cannot be opened.
    virtual bool open(int portNumber) = 0;
    // Closes the port; nothing when it is not open.
    virtual void close() = 0;
    // Drop what is waiting in the receive / transmit buffer. False on a port error.
    virtual bool flushInput() = 0;
    virtual bool flushOutput() = 0;
    // Queues bytes for transmission. False on a port error.
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Bytes queued but not yet transmitted.
    virtual int bytesToWrite() const = 0;
    // Bytes received and not yet taken.
    virtual int bytesAvailable() const = 0;
    // The oldest received byte, or nothing when none is waiting.
    virtual std::optional<std::uint8_t> takeByte() = 0;
};

}  // namespace rk
