#include "core/image/radio_address.h"

#include <cstdio>

namespace rk {

std::string RadioAddressText(int address)
{
    if (address < 0)  // no address of the radio; shown as given
        return std::to_string(address);
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", address);
    return text;
}

}  // namespace rk
