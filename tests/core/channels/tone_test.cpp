/*
 * Checks the two-byte tone word that a channel record holds, and the tone list of the boxes.
 * DecodeTone turns a low and high byte into a Tone whose Text() is the canonical form. EncodeTone
 * goes back either from a text, giving nothing when the text is no tone, or from a Tone, and
 * ToneOfText parses the canonical text. An exhaustive pass over all 65536 words pins down that
 * every word that decodes to a tone encodes back to itself. ToneChoices is checked for its
 * irregular entries and for passing unchanged through ReadTone, EncodeTone and DecodeTone.
 */
#include "core/channels/tone.h"
#include "core/channels/value_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace rk {
namespace {

using Word = std::array<std::uint8_t, 2>;

TEST(ToneWord, DecodesTheRadiosWords)
{
    // These pairs show a CTCSS tone stored as its tenths in four decimal digits, with the low byte
    // holding the last two: 67.0 is 0670, stored 70 06. A DCS word sets 0x80 in the high byte,
    // adds 0x40 for inverted and keeps the code's first digit in the high byte's low nibble, so
    // D754I is 54 C7. Words such as FF FF, 12 A0 and FF 00 read as no tone.
    struct Case {
        std::uint8_t lo, hi;
        const char* text;
    } cases[] = {
        {0xFF, 0xFF, ""},      {0x70, 0x06, "67.0"},  {0x03, 0x25, "250.3"}, {0x23, 0x80, "D023N"},
        {0x54, 0xC7, "D754I"}, {0x80, 0x82, "D280N"}, {0x80, 0x12, "128.0"}, {0x12, 0xA0, ""},
        {0xFF, 0x00, ""},      {0x00, 0x00, "0.0"},   {0x41, 0x25, "254.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeTone(c.lo, c.hi).Text(), c.text);
    }
}

TEST(ToneWord, EncodesToneTexts)
{
    // Encoding accepts a lower-case polarity, stored as upper case with 0x40 for i, and an Hz
    // suffix with or without a blank. An empty text becomes FF FF. Texts of the wrong shape,
    // numbers such as 1000 or -5, and a second decimal point give nullopt.
    struct Case {
        const char* text;
        std::optional<Word> word;
    } cases[] = {
        {"D023N", Word{0x23, 0x80}},
        {"D754I", Word{0x54, 0xC7}},
        {"D023n", Word{0x23, 0x80}},
        {"D023i", Word{0x23, 0xC0}},
        {"67.0", Word{0x70, 0x06}},
        {"254.1", Word{0x41, 0x25}},
        {"30.0", Word{0x00, 0x03}},
        {"", Word{0xFF, 0xFF}},
        {"67.0Hz", Word{0x70, 0x06}},
        {"67.0 Hz", Word{0x70, 0x06}},
        {"D280N", Word{0x80, 0x82}},
        // Not a tone: the caller's bytes must stay as they were.
        {"None", std::nullopt},
        {"abc", std::nullopt},
        {"D12", std::nullopt},
        {"D0234N", std::nullopt},
        {"D023X", std::nullopt},
        {"DXYZN", std::nullopt},
        {"1000", std::nullopt},
        {"-5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"67Hzx", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeTone(c.text), c.word);
    }
}

// Every word the radio may hold that reads as a tone goes back into the record unchanged, so a
// channel keeps its tone bytes when only another field is edited.
TEST(ToneWord, EveryRecognisedWordEncodesBackToItself)
{
    // Runs over all 65536 byte pairs; pairs that decode to no tone are skipped.
    for (int hi = 0; hi <= 0xFF; ++hi) {
        for (int lo = 0; lo <= 0xFF; ++lo) {
            const Tone tone = DecodeTone(static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi));
            if (tone.kind == Tone::Kind::None)
                continue;
            const Word expected{static_cast<std::uint8_t>(lo), static_cast<std::uint8_t>(hi)};
            ASSERT_EQ(EncodeTone(tone), expected) << tone.Text();
            // Parsing the canonical text must give back the same Tone, so text and word agree.
            ASSERT_EQ(ToneOfText(tone.Text()), tone) << tone.Text();
        }
    }
    // A default Tone is no tone and encodes as FF FF.
    EXPECT_EQ(EncodeTone(Tone{}), (Word{0xFF, 0xFF}));
}

TEST(ToneWord, PolarityLetterCaseIsStoredAsUpperCase)
{
    const std::optional<Word> word = EncodeTone("D023n");
    ASSERT_TRUE(word);
    EXPECT_EQ(DecodeTone((*word)[0], (*word)[1]).Text(), "D023N");
}

TEST(ToneChoices, HoldsTheBoxListWithItsQuirks)
{
    const auto& items = ToneChoices();
    // The 205 items are "None", 39 CTCSS tones at 1 to 39, 83 normal DCS codes at 40 to 122 and 82
    // inverted ones at 123 to 204.
    ASSERT_EQ(items.size(), 205u);
    EXPECT_EQ(items[0], "None");
    EXPECT_EQ(items[1], "67.0");
    EXPECT_EQ(items[39], "250.3");
    EXPECT_EQ(items[40], "D023N");
    EXPECT_EQ(items[122], "D754N");
    EXPECT_EQ(items[123], "D023I");
    EXPECT_EQ(items[204], "D754I");

    // at returns the position of a text, or the list's size when the text is absent.
    auto at = [&](const char* text) { return std::find(items.begin(), items.end(), text) - items.begin(); };
    const auto end = static_cast<std::ptrdiff_t>(items.size());
    // D145I follows D244I in the inverted list where D245N follows D244N in the normal one. D351
    // appears only in normal form, and D364I follows D346I directly.
    EXPECT_EQ(at("D244N") + 1, at("D245N"));
    EXPECT_EQ(at("D244I") + 1, at("D145I"));
    EXPECT_EQ(at("D245I"), end);
    EXPECT_LT(at("D351N"), end);
    EXPECT_EQ(at("D351I"), end);
    EXPECT_EQ(at("D346I") + 1, at("D364I"));
    EXPECT_EQ(at("206.5"), end);  // only the picker offers it
}

TEST(ToneChoices, EveryItemIsCanonicalAndSurvivesTheRecord)
{
    const auto& items = ToneChoices();
    // Item 0, "None", is skipped; every other item must be its own canonical text and survive a
    // trip through the record bytes.
    for (std::size_t i = 1; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]);
        EXPECT_EQ(ReadTone(items[i]).value, items[i]);
        const std::optional<Word> word = EncodeTone(items[i]);
        ASSERT_TRUE(word);
        EXPECT_EQ(DecodeTone((*word)[0], (*word)[1]).Text(), items[i]);
    }
}

}  // namespace
}  // namespace rk
