#pragma once
// The texts users type, paste or script for a tone, a frequency and a list item, and what the
// reading rules make of them: the exact value, or a refusal that keeps the old value. Every
// route that reads such a text (the core's rules, typing and pasting into the channel grid and
// the channel editor, `rk5100-cli edit`, channel list import) runs these tables, so the routes
// cannot drift apart. Frequencies that are numbers go on through the entry rule, whose cases
// are in frequency_entry_cases.h. Every text is both typed key by key and pasted: the boxes
// keep every typed character, so what is typed reaches the rule as it stands.
//
// The list texts of both shipped languages are read whatever language is shown: the tables
// hold the Chinese ones too, and the routes run with the shipped language files beside them.

#include <optional>
#include <string>
#include <vector>

#include "core/channels/value_reading.h"

namespace rk::test {

struct ReadingCase {
    const char* typed;
    std::optional<std::string> read;  // the canonical text stored and shown; empty: refused
};

// The list texts of the shipped languages, read as the program reads them from its data folder.
inline const std::vector<ChannelListTexts>& ShippedListTexts()
{
    static const std::vector<ChannelListTexts> lists = [] {
        ProgramData all;
        all.AppDir = RK_DATA_DIR;
        return ListTextsOfEveryLanguage(all);
    }();
    return lists;
}

// Tones, with the built-in no-tone text "None" shown.
inline const std::vector<ReadingCase>& ToneReadingCases()
{
    static const std::vector<ReadingCase> cases = {
        // No tone: blank or the no-tone word in any case.
        {"None", ""},
        {" NONE ", ""},
        {"none", ""},
        {"无", ""},
        {" 无 ", ""},
        {"无无", std::nullopt},
        // CTCSS: digits with at most one decimal, 30.0 .. 290.0.
        {"67", "67.0"},
        {"67.0", "67.0"},
        {" 88.5 ", "88.5"},
        {"88.5Hz", "88.5"},
        {"254.1", "254.1"},
        {"30", "30.0"},
        {"290.0", "290.0"},
        {"067.", "67.0"},
        // DCS: D, three octal digits, N or I, in any case; stored in capitals.
        {"D023N", "D023N"},
        {"d023n", "D023N"},
        {"D754i", "D754I"},
        {"d000I", "D000I"},
        // Refused: not a tone, out of range, not octal, the wrong length or shape.
        {"D23N", std::nullopt},
        {"D999N", std::nullopt},
        {"D089N", std::nullopt},
        {"D0234N", std::nullopt},
        {"D12", std::nullopt},
        {"12", std::nullopt},
        {"29.9", std::nullopt},
        {"290.1", std::nullopt},
        {"300", std::nullopt},
        {"1000", std::nullopt},
        {"67..0", std::nullopt},
        {"100n", std::nullopt},
        {"1.2.3", std::nullopt},
        {"88.55", std::nullopt},
        {".5", std::nullopt},
        {"88,5", std::nullopt},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {"n88.5", std::nullopt},
        {"Tone 88.5 Hz", std::nullopt},
        {"D023X", std::nullopt},
        {"６７", std::nullopt},  // full-width digits
    };
    return cases;
}

// Frequency texts that are no number, refused by every route (the numbers are in
// UhfFrequencyEntryCases).
inline const std::vector<ReadingCase>& RefusedFrequencyCases()
{
    static const std::vector<ReadingCase> cases = {
        {"46.2.5", std::nullopt}, {".", std::nullopt},     {"..", std::nullopt},
        {"abc", std::nullopt},    {"455,5", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt},    {"1e3", std::nullopt},   {"４４６", std::nullopt},
    };
    return cases;
}

// The power list ("Low", "High"; 低, 高), read by its texts in any case; "read" is the item shown.
inline const std::vector<ReadingCase>& PowerReadingCases()
{
    static const std::vector<ReadingCase> cases = {
        {"Low", "Low"},       {"high", "High"},         {" HIGH ", "High"},      {"高", "High"},
        {" 低 ", "Low"},      {"Medium", std::nullopt}, {"0", std::nullopt},     {"1", std::nullopt},
        {"", std::nullopt},   {"Lo", std::nullopt},     {"High!", std::nullopt}, {"高高", std::nullopt},
        {"中", std::nullopt},
    };
    return cases;
}

}  // namespace rk::test
