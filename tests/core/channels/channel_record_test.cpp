/*
 * Checks the 16-byte channel record codec and its field writer against fixed bytes. Frequencies
 * are four-byte little-endian BCD words of 10 Hz units. DecodeChannel reads RX and TX from bytes
 * 0-7, tones from 8-11 and flags from byte 12, either from a raw record or by channel number from
 * an image. StoreChannelField writes one field from text. Its tests check the exact bytes written,
 * that nothing outside the record moves, and that refused input changes nothing.
 */
#include "core/channels/channel_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/channels/channel_fixtures.h"

namespace rk {
namespace {

using Word = std::array<std::uint8_t, 4>;
using test::RecordBytes;

// 446.00625 MHz is 44600625 units of 10 Hz, written two BCD digits per byte with the least
// significant byte first: 25 06 60 44. Empty text or a bare unit gives the blank word, all FF.
TEST(EncodeFrequency, PacksTenHertzUnitsAsBcd)
{
    struct Case {
        const char* text;
        std::optional<Word> word;
    } cases[] = {
        {"446.00625", Word{0x25, 0x06, 0x60, 0x44}},
        {"145.500", Word{0x00, 0x00, 0x55, 0x14}},
        {"150.0125", Word{0x50, 0x12, 0x00, 0x15}},
        {"446.00625MHz", Word{0x25, 0x06, 0x60, 0x44}},
        {"446.00625 MHz", Word{0x25, 0x06, 0x60, 0x44}},
        {"433.01", Word{0x00, 0x10, 0x30, 0x43}},
        {"999.99999", Word{0x99, 0x99, 0x99, 0x99}},
        {"0", Word{0x00, 0x00, 0x00, 0x00}},
        {"", Word{0xFF, 0xFF, 0xFF, 0xFF}},
        {"MHz", Word{0xFF, 0xFF, 0xFF, 0xFF}},
        // Beyond what eight digits hold, or no number at all.
        {"1000", std::nullopt},
        {"999.999995", std::nullopt},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"446MHzx", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeFrequency(c.text), c.word);
    }
}

// Decoding must return the exact unit count, down to the smallest step (0.00001 is 1), and shorter
// texts are padded (145.51 is 14551000).
TEST(EncodeFrequency, RoundTripsThroughTheWordExactly)
{
    const struct {
        const char* text;
        std::int32_t units;
    } cases[] = {{"446.00625", 44600625}, {"145.51", 14551000},    {"136.00001", 13600001},
                 {"0.00001", 1},          {"999.99999", 99999999}, {"300", 30000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Word> word = EncodeFrequency(c.text);
        ASSERT_TRUE(word);
        EXPECT_EQ(DecodeFrequencyWord(word->data()), c.units);
    }
}

TEST(DecodeChannel, ReadsAFullRecord)
{
    // RX and TX are both 446.00625, the RX tone at bytes 8-9 is FF, the TX tone is 70 06, and byte
    // 12 holds the flags.
    const std::uint8_t record[16] = {0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44,
                                     0xFF, 0xFF, 0x70, 0x06, 0xEB, 0xFF, 0xFF, 0xFF};
    const std::optional<Channel> ch = DecodeChannel(record);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->rx, 44600625);
    EXPECT_EQ(ch->tx, 44600625);
    EXPECT_EQ(ch->rxTone, Tone{});
    EXPECT_EQ(ch->txTone.Text(), "67.0");
    // Flags 0xEB = 1110 1011: bit 2 (Wide) clear, bit 3 (High) set, scan add on (bit 4 clear),
    // compander, scrambler and busy lock off (their bits set).
    EXPECT_EQ(ch->bandwidth, Bandwidth::Wide);
    EXPECT_EQ(ch->power, Power::High);
    EXPECT_TRUE(ch->scanAdd);
    EXPECT_FALSE(ch->compander);
    EXPECT_FALSE(ch->scrambler);
    EXPECT_FALSE(ch->busyLock);
}

// A word with any nibble A-F is not a number. In the TX or tone position it reads as absent, but
// in the RX position it empties the whole channel.
TEST(DecodeChannel, NonDecimalWordsMeanAbsent)
{
    std::uint8_t record[16] = {0x00, 0x00, 0x55, 0x14, 0x00, 0x00, 0x00, 0xFF,
                               0x12, 0xA0, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF};
    std::optional<Channel> ch = DecodeChannel(record);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->rx, 14550000);
    EXPECT_EQ(ch->tx, std::nullopt);
    EXPECT_EQ(ch->rxTone, Tone{});

    record[1] = 0x0A;  // one hexadecimal digit A-F empties the channel
    EXPECT_EQ(DecodeChannel(record), std::nullopt);
}

// The channel-number overload accepts 1..16. On the blank fixture every channel is absent, and 0
// or 17 give nothing.
TEST(DecodeChannel, BlankImageHasNoChannels)
{
    const ProgramData all = test::UhfState();
    for (int n = 1; n <= 16; ++n)
        EXPECT_FALSE(DecodeChannel(all, n)) << n;
    EXPECT_FALSE(DecodeChannel(all, 0));
    EXPECT_FALSE(DecodeChannel(all, 17));
}

// Storing each field from text must produce exactly the record that ReadsAFullRecord decodes. Flag
// texts are raw bit values, so Bandwidth "0" means Wide and Scrambler "1" leaves the scrambler
// off.
TEST(StoreChannelField, BuildsTheDocumentedRecord)
{
    ProgramData all = test::UhfState();
    const struct {
        ChannelField kind;
        const char* text;
    } steps[] = {
        {ChannelField::RxFrequency, "446.00625"},
        {ChannelField::TxFrequency, "446.00625"},
        {ChannelField::RxTone, ""},
        {ChannelField::TxTone, "67.0"},
        {ChannelField::BusyLock, "1"},
        {ChannelField::Bandwidth, "0"},
        {ChannelField::Power, "1"},
        {ChannelField::ScanAdd, "0"},
        {ChannelField::Compander, "1"},
        {ChannelField::Scrambler, "1"},
        {ChannelField::Whisper, "1"},
    };
    for (const auto& s : steps)
        EXPECT_TRUE(StoreChannelField(all, 1, s.kind, s.text));
    EXPECT_EQ(RecordBytes(all, 1),
              (std::vector<std::uint8_t>{0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0x70,
                                         0x06, 0xEB, 0xFF, 0xFF, 0xFF}));
}

// Every image byte gets a pattern value (i*7+3) so that a stray write shows. Channel 16 is then
// edited, ending by clearing TX and then RX.
TEST(StoreChannelField, LastChannelStaysInsideItsRecord)
{
    ProgramData all = test::UhfState();
    for (int i = 0; i < ImageSize; ++i)
        all.Image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const ProgramData before = all;

    const struct {
        int kind;
        const char* text;
    } steps[] = {{0, "446.00625"}, {1, "145.5"}, {2, "D023N"}, {3, "67.0"}, {4, "1"},
                 {6, "0"},         {7, "1"},     {11, "0"},    {1, ""},     {0, ""}};
    for (const auto& s : steps)
        StoreChannelField(all, 16, static_cast<ChannelField>(s.kind), s.text);

    for (int i = 0; i < ImageSize; ++i) {
        // Channel n's record starts at 16*(n+1), so channel 16 owns offsets 272-287.
        if (i < 272 || i > 287) {
            ASSERT_EQ(all.Image[i], before.Image[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(test::Bytes(all, 272, 16), std::vector<std::uint8_t>(16, 0xFF));
}

TEST(StoreChannelField, EmptyTextsClear)
{
    const std::vector<std::uint8_t> full = {0x25, 0x06, 0x60, 0x44, 0x00, 0x00, 0x55, 0x14,
                                            0x23, 0x80, 0x70, 0x06, 0x5A, 0x01, 0x02, 0x03};
    ProgramData all = test::UhfState();
    // Channel 3's record starts at 16*(3+1) = 64.
    std::copy(full.begin(), full.end(), all.Image.begin() + 64);

    // Empty TX: TX and TX tone go, everything else stays.
    EXPECT_TRUE(StoreChannelField(all, 3, ChannelField::TxFrequency, ""));
    std::vector<std::uint8_t> expected = full;
    // The TX word at 4-7 and the TX tone at 10-11 go, while the RX tone and flags stay.
    for (int i : {4, 5, 6, 7, 10, 11})
        expected[i] = 0xFF;
    EXPECT_EQ(RecordBytes(all, 3), expected);
    EXPECT_TRUE(DecodeChannel(all, 3));

    // Empty RX: the whole record is blanked.
    EXPECT_TRUE(StoreChannelField(all, 3, ChannelField::RxFrequency, ""));
    EXPECT_EQ(test::Bytes(all, 64, 16), std::vector<std::uint8_t>(16, 0xFF));
}

// Kind k owns bit k-4 of flags byte 12. Only the exact text "1" sets that bit, and any other text,
// empty or "yes" included, clears it. For kind 5, whose bit would be bit 1, the byte must stay as
// it started.
TEST(StoreChannelField, FlagKindsTouchOneBitAndNeverBitOne)
{
    for (std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x5A}}) {
        for (int kind = 4; kind <= 11; ++kind) {
            for (const char* text : {"0", "1", "", "yes"}) {
                ProgramData all = test::UhfState();
                const int at = 32 + 12;
                all.Image[at] = start;
                StoreChannelField(all, 1, static_cast<ChannelField>(kind), text);
                const int bit = kind - 4;
                std::uint8_t expected = start;
                if (bit != 1)
                    expected = std::string_view(text) == "1"
                        ? static_cast<std::uint8_t>(start | (1u << bit))
                        : static_cast<std::uint8_t>(start & ~(1u << bit));
                EXPECT_EQ(all.Image[at], expected)
                    << "start " << int(start) << " kind " << kind << " text '" << text << "'";
            }
        }
    }
}

// Channel 2 first gets an RX and an RX tone, so a stray write would alter real data. Each case
// must return false and leave the image as it was: unparsable or out-of-range text, kind 5, the
// out-of-table kinds -1 and 12, and channels 0 and 17.
TEST(StoreChannelField, UnusableInputLeavesTheImageAlone)
{
    ProgramData all = test::UhfState();
    ASSERT_TRUE(StoreChannelField(all, 2, ChannelField::RxFrequency, "145.5"));
    ASSERT_TRUE(StoreChannelField(all, 2, ChannelField::RxTone, "67.0"));
    const ProgramData before = all;
    const struct {
        int n, kind;
        const char* text;
    } cases[] = {
        {2, 0, "abc"}, {2, 0, "1000"}, {2, 0, "."},  {2, 1, "-5"},    {2, 2, "None"},   {2, 3, "D12"},
        {2, 5, "1"},   {2, 12, "1"},   {2, -1, "1"}, {0, 0, "145.5"}, {17, 0, "145.5"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(StoreChannelField(all, c.n, static_cast<ChannelField>(c.kind), c.text))
            << c.n << "/" << c.kind << "/" << c.text;
        EXPECT_EQ(all.Image, before.Image) << c.n << "/" << c.kind << "/" << c.text;
    }
}

}  // namespace
}  // namespace rk
