/*
 * Checks how a radio image is built and encoded. NewImageDefaults fills settings, ident and write
 * time for the band chosen by ApplyBand; SetIdentBlock and NormalizeImage read the same band and
 * model state; the write-time, password, character and fill helpers work on raw byte buffers. Each
 * image test first builds a Catalog fixture and calls ApplyBand, because the image functions take
 * their band and model from what that call stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/image/image.h"
#include "tests/core/catalog_fixture.h"

namespace rk {
namespace {

using test::Catalog;

// A fixed time makes bytes 368..374 predictable: 2024 is 0x07E8 and is stored low byte first as
// 0xE8 0x07, followed by 5, 17, 13, 45 and 9, one byte each.
const LocalDateTime kNow{2024, 5, 17, 13, 45, 9};

TEST(Image, NewImageDefaults)
{
    Catalog c;
    ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, 240, true));  // VHF 150 - 174MHz
    // Filling with 0x5A first shows which bytes NewImageDefaults writes: only 432..447 may still
    // hold 0x5A afterwards.
    c.all.Image.fill(0x5A);
    // Set to true so that the final check proves the defaults turn the new-password flag off.
    c.all.NewPasswordOn = true;

    NewImageDefaults(c.all, c.bands, kNow);

    // Everything not listed is 0xFF up to 431; 432..447 are left alone.
    std::array<int, ImageSize> expected;
    expected.fill(0xFF);
    std::fill(expected.begin() + 432, expected.end(), 0x5A);
    // Offset 341 holds 240, the band code passed to ApplyBand, and 368..374 hold kNow as worked
    // out above.
    const struct {
        int offset, value;
    } table[] = {
        {304, 1},    {305, 1},    {306, 0},   {307, 0},    {308, 5},    {309, 1},    {310, 1},
        {311, 1},    {312, 0},    {313, 1},   {314, 0xFF}, {315, 0xFF}, {316, 0xFF}, {317, 1},
        {318, 3},    {319, 0xFF}, {320, 1},   {321, 5},    {322, 1},    {323, 6},    {336, 0x50},
        {337, 'L'},  {338, 'M'},  {339, 'Z'}, {340, 'R'},  {341, 240},  {342, 0},    {343, 0},
        {368, 0xE8}, {369, 0x07}, {370, 5},   {371, 17},   {372, 13},   {373, 45},   {374, 9},
    };
    for (const auto& t : table)
        expected[t.offset] = t.value;
    for (int i = 0; i < ImageSize; ++i)
        EXPECT_EQ(c.all.Image[i], expected[i]) << "offset " << i;
    EXPECT_FALSE(c.all.NewPasswordOn);
}

TEST(Image, IdentBlockFollowsModelAndBand)
{
    Catalog c;
    ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, 247, true));
    SetIdentBlock(c.all, c.bands);
    // The ident block is 0x50, four ident characters, the band code and two zero bytes.
    const std::uint8_t expected[] = {0x50, 'L', 'M', 'Z', 'R', 247, 0, 0};
    EXPECT_EQ(0, std::memcmp(c.all.Image.data() + 336, expected, 8));

    // A band text not in the table gives the code of the first band; a short ident is padded.
    c.all.BandText = "450-470MHz";
    c.all.ModelIdent = "AB";
    SetIdentBlock(c.all, c.bands);
    // "AB" is padded with spaces to four characters.
    const std::uint8_t fallback[] = {0x50, 'A', 'B', ' ', ' ', 253, 0, 0};
    EXPECT_EQ(0, std::memcmp(c.all.Image.data() + 336, fallback, 8));
}

// Each case starts from a defaulted image that has already been normalized, so only the one poked
// byte can change. The nibbles of 316 are checked separately: 0x13 becomes 0x10 and 0x32 becomes
// 0x02, so a nibble above 2 is reset to 0. Offset 323 keeps 20 and 30 but turns 31 into 6, and
// offsets 314, 315, 319 and 320 are never changed.
TEST(Image, NormalizeImage)
{
    const struct {
        int offset;
        std::uint8_t before, after;
    } cases[] = {
        {304, 0xFF, 0x01}, {305, 0xFE, 0x00}, {307, 0x03, 0x01}, {308, 9, 4},       {308, 8, 8},
        {309, 0x80, 0x00}, {313, 0x11, 0x01}, {316, 0xFF, 0x00}, {316, 0x21, 0x21}, {316, 0x13, 0x10},
        {316, 0x32, 0x02}, {317, 3, 0},       {317, 2, 2},       {318, 5, 4},       {318, 0, 0},
        {321, 10, 5},      {321, 9, 9},       {322, 4, 1},       {322, 3, 3},       {323, 20, 20},
        {323, 30, 30},     {323, 31, 6},      {314, 0x77, 0x77}, {315, 0x12, 0x12}, {319, 0x34, 0x34},
        {320, 0xFE, 0xFE},
    };
    for (const auto& k : cases) {
        Catalog c;
        ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, 0, false));
        NewImageDefaults(c.all, c.bands, kNow);
        // The first pass makes the baseline normalized, so that any change after the poke comes
        // from the poked byte alone.
        NormalizeImage(c.all, c.bands);
        ImageBytes expected = c.all.Image;
        c.all.Image[k.offset] = k.before;
        expected[k.offset] = k.after;
        NormalizeImage(c.all, c.bands);
        EXPECT_EQ(int{c.all.Image[k.offset]}, int{k.after})
            << "offset " << k.offset << " value " << int{k.before};
        EXPECT_TRUE(c.all.Image == expected) << "offset " << k.offset << " touched other bytes";
    }
}

TEST(Image, NormalizeImageStoresTheCodeOfTheCurrentBand)
{
    Catalog c;
    // An unknown band code reads as 440 - 480MHz and is stored back as its code, 249.
    ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, 0x00, true));
    c.all.Image[341] = 0x00;
    NormalizeImage(c.all, c.bands);
    EXPECT_EQ(c.all.Image[341], 249);
}

// Fields are read from fixed positions in the text. In "20x4-05-17 1:45:09" the year cannot be
// parsed and the hour is shifted, so only the month and the day are written. The eighth byte must
// stay 0xAA, which proves that no more than seven bytes are ever written.
TEST(Image, WriteTimeEncodesByPosition)
{
    const struct {
        const char* text;
        std::uint8_t bytes[7];
    } cases[] = {
        {"2024-05-17 13:45:09", {0xE8, 0x07, 0x05, 0x11, 0x0D, 0x2D, 0x09}},
        {"2024-12-31 23:59:59", {0xE8, 0x07, 12, 31, 23, 59, 59}},
        {"0009-01-02 03:04:05", {0x09, 0x00, 1, 2, 3, 4, 5}},
        // A short or garbled text writes only the fields it holds.
        {"", {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"2024-05", {0xE8, 0x07, 5, 0xAA, 0xAA, 0xAA, 0xAA}},
        {"20x4-05-17 1:45:09", {0xAA, 0xAA, 5, 17, 0xAA, 0xAA, 0xAA}},
    };
    for (const auto& k : cases) {
        std::uint8_t dest[8];
        std::memset(dest, 0xAA, sizeof dest);
        EncodeWriteTime(dest, k.text);
        EXPECT_EQ(0, std::memcmp(dest, k.bytes, 7)) << k.text;
        EXPECT_EQ(dest[7], 0xAA) << k.text;
    }
}

// The year is the two bytes read low byte first and printed without padding (9, or 65535 from two
// 0xFF bytes). Each other field is printed with at least two digits and with no range check.
TEST(Image, WriteTimeText)
{
    const struct {
        std::uint8_t bytes[7];
        const char* text;
    } cases[] = {
        {{0xE8, 0x07, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}, "2024-12-31 23:59:59"},
        {{0x09, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05}, "9-01-02 03:04:05"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "65535-255-255 255:255:255"},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "0-00-00 00:00:00"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(WriteTimeText(k.bytes), k.text);

    // Formatting kNow, encoding it and decoding it again must give back the same text.
    std::uint8_t bytes[7]{};
    EncodeWriteTime(bytes, FormatYmdHms(kNow));
    EXPECT_EQ(WriteTimeText(bytes), "2024-05-17 13:45:09");
}

// The first output byte is the first typed byte XOR 0x96. Each later byte is the typed byte XOR
// the first typed byte, here '1', so a password of eight equal characters gives zeros after its
// first byte.
TEST(Image, ScramblePassword)
{
    const std::uint8_t typed[8] = {'1', '2', '3', '4', 'A', 'B', 'c', ' '};
    const std::array<std::uint8_t, 8> scrambled = {'1' ^ 0x96, '2' ^ '1', '3' ^ '1', '4' ^ '1',
                                                   'A' ^ '1',  'B' ^ '1', 'c' ^ '1', ' ' ^ '1'};
    EXPECT_EQ(ScramblePassword(typed), scrambled);

    const std::uint8_t same[8] = {'7', '7', '7', '7', '7', '7', '7', '7'};
    const std::array<std::uint8_t, 8> sameScrambled = {'7' ^ 0x96, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ScramblePassword(same), sameScrambled);
}

// Only the ASCII digits and letters are returned unchanged; any other byte, including bytes at or
// above 0x80, becomes a space.
TEST(Image, AlnumOrBlank)
{
    // The neighbours of each range, and bytes a locale might call letters, are blanks.
    const std::uint8_t kept[] = {'0', '9', 'A', 'Z', 'a', 'k', 'z'};
    const std::uint8_t blanks[] = {'/', ':', '@', '[', '`', '{', '-', ' ', 0x00, 0x7F, 0xC1, 0xE9, 0xFF};
    for (std::uint8_t b : kept)
        EXPECT_EQ(AlnumOrBlank(b), static_cast<char>(b)) << int{b};
    for (std::uint8_t b : blanks)
        EXPECT_EQ(AlnumOrBlank(b), ' ') << int{b};
}

// FillFF(bytes, n) sets bytes 0..n, which is n+1 bytes, so 3 fills 4 bytes and any negative n
// fills none. The 17-byte buffer shows that nothing is written past n.
TEST(Image, FillFF)
{
    const struct {
        int n;
        int filled;
    } cases[] = {{-5, 0}, {-1, 0}, {0, 1}, {3, 4}, {15, 16}};
    for (const auto& k : cases) {
        std::uint8_t bytes[17];
        std::memset(bytes, 0x11, sizeof bytes);
        FillFF(bytes, k.n);
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(bytes[i], i < k.filled ? 0xFF : 0x11) << "n " << k.n << " byte " << i;
    }
}

}  // namespace
}  // namespace rk
