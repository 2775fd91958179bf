#pragma once
// Why a serial port could not be used, by kind, so the program can say it in the user's
// language: the binding to the real port (link_qt) sorts the system's error into a kind and
// keeps the system's own words beside it.

#include <string>
#include <string_view>

#include "core/lang/messages.h"

namespace rk {

enum class PortFailureKind {
    None,
    NoPermission,  // this user may not open the device (the serial group, a udev rule)
    NotFound,      // no such device: the cable is unplugged, or the port name names none
    InUse,         // another program has the device
    Lost,          // the device went away while it was open
    Other,         // anything else the system reports
};

struct PortFailure {
    PortFailureKind kind = PortFailureKind::None;
    std::string device;      // the device tried; "" when the port name maps to none
    std::string systemText;  // the system's own words; "" when it gave none

    bool operator==(const PortFailure&) const = default;
};

// The note that follows LPortError (or ComError, for a device lost during the transfer), in
// the language of `messages`: `where` (the port and its device) with the reason of the kind,
// then, on a line of its own, the system's own words when there are any. "" for None.
std::string PortFailureNote(const MessageTable& messages, PortFailureKind kind, std::string_view where,
                            std::string_view systemText);

}  // namespace rk
