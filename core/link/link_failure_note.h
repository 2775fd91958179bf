#pragma once
// What follows the message of a failed transfer, the same in the desktop program and on the
// command line.

#include <optional>
#include <string>
#include <string_view>

#include "core/lang/messages.h"
#include "core/lang/notice.h"
#include "core/link/port_failure.h"
#include "core/link/stop_point.h"

namespace rk {

// The lines after message `id`: the note the radio's notice came with when `id` is its message
// (the ident of a radio of another model), then which port failed and why when the port failed
// (LPortError, or ComError for a device lost during the transfer), then, after every failure
// (ComError, ModError, LPortError), where the transfer stopped. Lines are joined by '\n'; ""
// for a message that is no failure.
std::string LinkFailureNote(const MessageTable& messages, Msg id, const std::optional<Notice>& radio,
                            const PortFailure& failure, std::string_view where, const StopPoint& stop);

}  // namespace rk
