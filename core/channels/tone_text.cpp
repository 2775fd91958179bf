/*
 * Converts between the record's tone text, where "" means no tone, and the shown text, where the
 * no-tone text appears instead; " None " reads back as "".
 */
#include "core/channels/tone_text.h"

#include "core/channels/decimal_text.h"

namespace rk {

std::string ShownToneText(std::string_view tone, std::string_view noToneText)
{
    return std::string(tone.empty() ? noToneText : tone);
}

bool MeansNoTone(std::string_view text, std::string_view noToneText)
{
    const std::string_view t = TrimBlanks(text);
    return t.empty() || SameIgnoringCase(t, TrimBlanks(noToneText));
}

std::string ToneOfShownText(std::string_view shown, std::string_view noToneText)
{
    return MeansNoTone(shown, noToneText) ? std::string() : std::string(TrimBlanks(shown));
}

}  // namespace rk
