#pragma once
// Tones as the user sees them and as the radio stores them. A tone text is "" (no tone), a
// CTCSS value with one decimal ("67.0") or a DCS code "D" + three octal digits + "N" (normal)
// or "I" (inverted). Typed texts become tone texts through ReadTone (value_reading.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

// A tone as a value: none, a CTCSS tone in tenths of a hertz, or a DCS code with its polarity.
struct Tone {
    enum class Kind : std::uint8_t { None, Ctcss, Dcs };
    Kind kind = Kind::None;
    int tenths = 0;         // Ctcss: 670 for 67.0 Hz
    std::string code;       // Dcs: the three code digits as the record holds them ("023"; 8, 9, A-F kept)
    bool inverted = false;  // Dcs: "I" (inverted) rather than "N" (normal)

    bool operator==(const Tone&) const = default;
    // The tone text: "" for no tone, "67.0", "D023N".
    std::string Text() const;
};

// Built-in text of item 0 of every tone list: no tone.
inline constexpr std::string_view NoToneText = "None";

// The items of every tone choice box: "None", 39 CTCSS values, 83 normal and 82 inverted DCS
// codes (205 items). The inverted part has "D145I" where the normal part has 245 and lacks 351.
const std::vector<std::string>& ToneChoices();

// The radio's tone word (lo first, hi second) as a tone; no tone for FF FF and for content that
// is not recognised. DCS code digits are copied as they stand, octal or not.
Tone DecodeTone(std::uint8_t lo, std::uint8_t hi);

// A tone as the two bytes {lo, hi} of the radio's tone word; FF FF for no tone. A CTCSS tone
// above 999.9 Hz, which the word cannot hold, is stored as 999.9 Hz; DecodeTone never gives one.
std::array<std::uint8_t, 2> EncodeTone(const Tone& tone);

// A tone text (optionally followed by "Hz") as the two bytes {lo, hi}; "" gives FF FF. Empty
// when the text is no tone: not a number, a DCS text of the wrong shape, or a CTCSS value
// outside 0.0 .. 999.9. Code digits 8, 9 and A-F pass, so whatever DecodeTone shows can be
// stored back unchanged.
std::optional<std::array<std::uint8_t, 2>> EncodeTone(std::string_view text);

// The tone a tone text (as EncodeTone takes it) stands for; empty when EncodeTone refuses it.
std::optional<Tone> ToneOfText(std::string_view text);

}  // namespace rk
