#pragma once
// How a radio address is written wherever the program names one (a failed check, where a
// transfer stopped, a comparison): "0x40", "0x16F", in capital hexadecimal digits.

#include <string>

namespace rk {

std::string RadioAddressText(int address);

}  // namespace rk
