#pragma once
// The channel frequencies a user types and what the program makes of them: the value stored and
// shown, and the boxes it raises. Every way of entering a channel frequency runs this one table
// through its own route (the core's entry rules, typing into the channel grid, typing into the
// channel editor, `rk5100-cli edit`), so the routes cannot drift apart.
//
// The radio in every case: the UHF model (300 .. 650 MHz) in its 400 .. 470 MHz band, whose
// raster is 6.25 and 5 kHz. Only digits and a point are typed, as the entry boxes let nothing
// else through. Texts that are no number at all are handled differently by each route (the
// grid takes the band's top edge, the editor keeps the channel as it was), so each test keeps
// those cases of its own.

#include <string>
#include <vector>

#include "core/lang/messages.h"

namespace rk::test {

struct FrequencyEntryCase {
    const char* typed;
    const char* shown;         // stored and shown, with five decimals
    std::vector<Msg> prompts;  // the boxes raised, in order
};

inline const std::vector<FrequencyEntryCase>& UhfFrequencyEntryCases()
{
    static const std::vector<FrequencyEntryCase> cases = {
        // Beyond the model's limits: an error, and the nearer edge of the band instead.
        {"700", "470.00000", {Msg::ErrRange}},
        {"650.00001", "470.00000", {Msg::ErrRange}},
        {"299.99999", "400.00000", {Msg::ErrRange}},
        {"200", "400.00000", {Msg::ErrRange}},
        // Within the model but outside the band: a warning, and the value is kept.
        {"480", "480.00000", {Msg::OutRange}},
        {"650", "650.00000", {Msg::OutRange}},  // the model's limits themselves are inside
        {"300", "300.00000", {Msg::OutRange}},
        // Within the band: no box. Off the raster the value is cut down to it silently.
        {"470", "470.00000", {}},  // so are the band's edges
        {"400", "400.00000", {}},
        {"446.00625", "446.00625", {}},
        {"446.0123", "446.01000", {}},
        {"433.0123", "433.01000", {}},
    };
    return cases;
}

}  // namespace rk::test
