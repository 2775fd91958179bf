/*
 * Turns one command-line fault option into a change of RadioFaults, or into a change of the
 * reported ident for wrong-ident. The option is split at the first '=' and its value is parsed
 * once. Each name then checks whether it takes a value and sets its one field.
 */
#include "sim/radio_faults.h"

#include <charconv>

namespace rk::sim {

namespace {

constexpr std::size_t kDefaultPieceSize = 5;
constexpr int kMaxNumber = 1000000;

// Accepts the text only if all of it is a decimal number from 0 to 1000000: "12" passes, while "",
// "5x" and "-1" fail.
bool ParseNumber(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0 && value <= kMaxNumber;
}

}  // namespace

const char* FaultOptionHelp()
{
    return "stray-byte, split[=N], no-reply=K, nak=K, corrupt=K, no-ident, miss-handshakes=N, silent, "
           "wrong-ident";
}

bool ApplyFaultOption(const std::string& option, RadioFaults& faults, std::string& ident, std::string* error)
{
    // Without '=', the whole option is the name; "nak=3" gives the name "nak" and the value 3.
    const auto eq = option.find('=');
    const std::string name = option.substr(0, eq);
    const bool hasValue = eq != std::string::npos;
    int value = 0;
    if (hasValue && !ParseNumber(option.substr(eq + 1), value)) {
        if (error)
            *error = "fault \"" + option + "\": the value must be a whole number >= 0";
        return false;
    }

    // True when the option carries a value exactly when the fault wants one; otherwise it fills
    // the message.
    auto needsValue = [&](bool wanted) {
        if (hasValue == wanted)
            return true;
        if (error)
            *error = "fault \"" + name + "\" " + (wanted ? "needs =K" : "takes no value");
        return false;
    };

    if (name == "stray-byte") {
        if (!needsValue(false))
            return false;
        faults.strayByteBeforeHandshakeAck = true;
    } else if (name == "split") {
        // split is the only fault whose value is optional, so it bypasses needsValue; "split"
        // gives 5 and "split=3" gives 3.
        if (hasValue && value == 0) {
            if (error)
                *error = "fault \"split\": pieces need at least 1 byte";
            return false;
        }
        faults.splitPieceSize = hasValue ? static_cast<std::size_t>(value) : kDefaultPieceSize;
    } else if (name == "no-reply") {
        if (!needsValue(true))
            return false;
        faults.noReplyAtBlock = value;
    } else if (name == "nak") {
        if (!needsValue(true))
            return false;
        faults.nakAtBlock = value;
    } else if (name == "corrupt") {
        if (!needsValue(true))
            return false;
        faults.corruptAtBlock = value;
    } else if (name == "no-ident") {
        if (!needsValue(false))
            return false;
        faults.noIdent = true;
    } else if (name == "miss-handshakes") {
        if (!needsValue(true))
            return false;
        faults.missedHandshakes = value;
    } else if (name == "silent") {
        if (!needsValue(false))
            return false;
        faults.silent = true;
    } else if (name == "wrong-ident") {
        if (!needsValue(false))
            return false;
        // Changes the ident the caller will give the radio, not faults.
        ident = "XXXX";
    } else {
        if (error)
            *error = "unknown fault \"" + name + "\" (known: " + FaultOptionHelp() + ")";
        return false;
    }
    return true;
}

}  // namespace rk::sim
