#pragma once
// A tone as the tone boxes and tone cells show it, and back. The record holds "" for no tone;
// every box and cell shows the no-tone text (item 0 of the tone lists, "None" or its
// translation) instead. What the user types is read by ReadTone (value_reading.h).

#include <string>
#include <string_view>

#include "core/channels/tone.h"

namespace rk {

// The text shown for a stored tone: the no-tone text for "", otherwise the tone as it stands.
std::string ShownToneText(std::string_view tone, std::string_view noToneText = NoToneText);

// Whether a box's text means no tone: blank, or the no-tone text with Latin letters in any case
// ("none", " NONE ").
bool MeansNoTone(std::string_view text, std::string_view noToneText = NoToneText);

// The tone a text shown by the program stands for: "" for the no-tone text, otherwise the text
// (trimmed) as it stands. Not normalised: a code read from a radio that the lists lack (D280N)
// is the channel's own and is stored back unchanged.
std::string ToneOfShownText(std::string_view shown, std::string_view noToneText = NoToneText);

}  // namespace rk
