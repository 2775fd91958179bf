#pragma once
// Stable names of serial devices. A device node such as /dev/ttyUSB0 goes to whichever cable
// enumerates first, so after a replug the same path can lead to another radio. Linux also
// names every USB serial cable by its vendor, model and serial number under
// /dev/serial/by-id/, a link to the node; that name follows the cable.

#include <string>

namespace rk {

inline constexpr const char* SerialByIdDir = "/dev/serial/by-id/";

// The link in `byIdDir` (ending with a separator) that leads to `device`, as byIdDir + name;
// `device` itself when it already is one of them; "" when none does (a built-in port, a
// pseudo-terminal, no such folder). Of two links to one device the first by name is taken.
std::string StablePortName(const std::string& device, const std::string& byIdDir = SerialByIdDir);

}  // namespace rk
