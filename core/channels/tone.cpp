/*
 * Converts tones between three forms: the text the boxes show, the Tone value and the radio's
 * two-byte tone word. The word is read as four hex characters, hi byte first: a leading 8 or C
 * marks a DCS code (C inverted), otherwise all four are decimal digits of tenths of a hertz.
 * ToneOfText turns a text into a Tone, and EncodeTone(text) chains it with EncodeTone(Tone).
 * ToneChoices builds the box list once, on its first call.
 */
#include "core/channels/tone.h"

#include <algorithm>
#include <cmath>

#include "core/channels/decimal_text.h"
#include "core/common/hex_digits.h"

namespace rk {

namespace {

constexpr std::array<std::string_view, 39> CtcssChoices = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};

constexpr std::array<std::string_view, 83> DcsChoiceCodes = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074",
    "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172",
    "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311",
    "315", "331", "343", "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432",
    "445", "464", "465", "466", "503", "506", "516", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

bool IsPolarity(char c)
{
    return c == 'N' || c == 'I' || c == 'n' || c == 'i';
}

// Tenths as "0.0" text: 670 -> "67.0".
std::string TenthsText(long long tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

const std::vector<std::string>& ToneChoices()
{
    // A function-local static is built on the first call only; later calls share the vector.
    // Reserved size: 1 + 39 + 83 + 82 = 205.
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> items;
        items.reserve(205);
        items.emplace_back(NoToneText);
        for (std::string_view tone : CtcssChoices)
            items.emplace_back(tone);
        for (std::string_view code : DcsChoiceCodes)
            items.push_back("D" + std::string(code) + "N");
        // The inverted list of the boxes has always differed from the normal one in these two
        // places; radios and users know the lists as they are.
        for (std::string_view code : DcsChoiceCodes) {
            if (code == "351")
                continue;
            items.push_back("D" + std::string(code == "245" ? "145" : code) + "I");
        }
        return items;
    }();
    return choices;
}

std::string Tone::Text() const
{
    switch (kind) {
    case Kind::None: break;
    case Kind::Ctcss: return TenthsText(tenths);
    case Kind::Dcs: return "D" + code + (inverted ? "I" : "N");
    }
    return {};
}

Tone DecodeTone(std::uint8_t lo, std::uint8_t hi)
{
    if (lo == 0xFF && hi == 0xFF)
        return {};
    // lo = 0x70, hi = 0x06 gives "0670", 67.0 Hz; lo = 0x23, hi = 0x80 gives "8023", D023N, and hi
    // = 0xC0 would give D023I.
    const char s[4] = {HexDigitChar(hi >> 4), HexDigitChar(hi), HexDigitChar(lo >> 4), HexDigitChar(lo)};
    if (s[0] == '8' || s[0] == 'C')
        return {Tone::Kind::Dcs, 0, std::string(s + 1, 3), s[0] == 'C'};
    int tenths = 0;
    for (char c : s) {
        // A hex digit A-F anywhere in a word without the DCS mark makes it unrecognised, so no
        // tone.
        if (c > '9')
            return {};
        tenths = tenths * 10 + (c - '0');
    }
    return {Tone::Kind::Ctcss, tenths, {}, false};
}

std::array<std::uint8_t, 2> EncodeTone(const Tone& tone)
{
    switch (tone.kind) {
    case Tone::Kind::None: break;
    case Tone::Kind::Ctcss: {
        const int w = std::clamp(tone.tenths, 0, 9999);
        // 670 splits into the digits 0, 6, 7, 0: lo = 0x70, hi = 0x06, the inverse of DecodeTone.
        const int w1 = w / 1000, w2 = w / 100 % 10, w3 = w / 10 % 10, w4 = w % 10;
        return {static_cast<std::uint8_t>(w3 << 4 | w4), static_cast<std::uint8_t>(w1 << 4 | w2)};
    }
    case Tone::Kind::Dcs: {
        auto digit = [&](std::size_t i) {
            // A missing or non-hex code character counts as 0.
            return i < tone.code.size() ? std::max(HexDigitValue(tone.code[i]), 0) : 0;
        };
        // The polarity nibble sits above the first code digit: "023" normal gives lo 0x23, hi
        // 0x80.
        const int polarity = tone.inverted ? 0xC : 0x8;
        return {static_cast<std::uint8_t>(digit(1) << 4 | digit(2)),
                static_cast<std::uint8_t>(polarity << 4 | digit(0))};
    }
    }
    return {0xFF, 0xFF};
}

std::optional<std::array<std::uint8_t, 2>> EncodeTone(std::string_view text)
{
    const std::optional<Tone> tone = ToneOfText(text);
    if (!tone)
        return std::nullopt;
    return EncodeTone(*tone);
}

std::optional<Tone> ToneOfText(std::string_view text)
{
    std::string_view t = StripUnit(TrimBlanks(text), "Hz");
    // A blank text, after trimming and removing "Hz", is no tone.
    if (t.empty())
        return Tone{};

    // Only a capital D starts a DCS text; the polarity letter may be either case, so "D023n" reads
    // as D023 normal.
    if (t.front() == 'D') {
        if (t.size() != 5 || !IsPolarity(t[4]))
            return std::nullopt;
        for (std::size_t i = 1; i <= 3; ++i)
            if (HexDigitValue(t[i]) < 0)
                return std::nullopt;
        // The record holds the digits, so a lower-case a-f reads as the capital it becomes.
        std::string code;
        for (std::size_t i = 1; i <= 3; ++i)
            code += HexDigitChar(HexDigitValue(t[i]));
        return Tone{Tone::Kind::Dcs, 0, code, t[4] == 'I' || t[4] == 'i'};
    }

    std::optional<double> hz = ParseDecimal(t);
    if (!hz || !(*hz >= 0.0 && *hz < 1000.0))
        return std::nullopt;
    const long long w = std::llround(*hz * 10);
    // Values just below 1000 round up: 999.96 Hz gives w = 10000, which this check refuses.
    if (w > 9999)
        return std::nullopt;
    return Tone{Tone::Kind::Ctcss, static_cast<int>(w), {}, false};
}

}  // namespace rk
