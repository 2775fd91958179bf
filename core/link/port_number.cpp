/*
 * Reads the number after any three-character prefix and trims the blanks around it. One to four
 * digits from 1 up are accepted: "COM 12 " gives 12, while "COM0" and "COM12345" give nothing.
 */
#include "core/link/port_number.h"

namespace rk {

std::optional<int> PortNumberOf(std::string_view portName)
{
    if (portName.size() <= 3)
        return std::nullopt;
    std::string_view tail = portName.substr(3);
    while (!tail.empty() && tail.front() == ' ')
        tail.remove_prefix(1);
    while (!tail.empty() && tail.back() == ' ')
        tail.remove_suffix(1);
    if (tail.empty() || tail.size() > 4)
        return std::nullopt;
    int n = 0;
    for (char c : tail) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1)
        return std::nullopt;
    return n;
}

}  // namespace rk
