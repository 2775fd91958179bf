#pragma once
// The notice of a frequency entry's box (ErrRange, OutRange): the message with the text the
// user typed, the limits the entry broke and the value stored, so the user sees what the
// program did with the entry.

#include <optional>
#include <string>
#include <string_view>

#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

// `typed`: the user's text; `stored`: the "0.00000" text that was stored or kept, empty when
// nothing was stored. ErrRange names the model's limits, OutRange the band's edges; a typed text
// that is no number says so.
Notice FrequencyNotice(const ProgramData& all, Msg id, std::string_view typed, const std::string& stored);

// A frequency in MHz without trailing zeros: 400, 136.5, 446.00625.
std::string ShortFrequency(double mhz);

}  // namespace rk
