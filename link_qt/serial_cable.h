#pragma once
// What the system knows of the cable behind a serial device (USB adapters report their maker,
// model and serial number), so a user can tell two cables apart by more than a device path.

#include <string>

namespace rk {

struct SerialCable {
    std::string manufacturer;
    std::string product;
    std::string serialNumber;

    bool empty() const { return manufacturer.empty() && product.empty() && serialNumber.empty(); }
};

// The cable of `device` (a node or a link to it, such as a /dev/serial/by-id name); empty for
// a built-in port, a pseudo-terminal or a device that is not there.
SerialCable CableOf(const std::string& device);
// The cable as one line: maker, model and serial number, those it has, separated by ", ".
std::string CableText(const SerialCable& cable);

}  // namespace rk
