#pragma once
// The port number a port name stands for: "COM12" is port 12.

#include <optional>
#include <string_view>

namespace rk {

// The number written after the first three characters of the name; nothing when that text is
// not a decimal number from 1 to 9999 (blanks around it are allowed).
std::optional<int> PortNumberOf(std::string_view portName);

}  // namespace rk
