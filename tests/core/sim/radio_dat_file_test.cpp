/*
 * Checks conversion between a RadioDatImage and the data file. ParseDatImage takes memory from
 * file byte 16 onward and the tail after it. EncodeDatImage writes a rebuilt 16-byte header
 * (ident, band digits, time) before memory and tail. SaveDatImage and LoadDatImage carry the same
 * format through the file system. Everything after the header comes back byte for byte, while the
 * header follows the image's memory and the arguments given.
 */
#include "sim/radio_dat_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace rk::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A data file as the program saves it: header, then every byte numbered.
std::string SampleFile(std::size_t size = kDatFileSize)
{
    std::string file(size, '\0');
    const Bytes header{0x50, 'L', 'M', 'Z', 'R', 0x45, 0x04, 0x70, 0xD8, 0x07, 3, 5, 14, 7, 0xFF, 0xFF};
    for (std::size_t i = 0; i < size; ++i)
        file[i] = static_cast<char>(i < 16 ? header[i] : i * 13 + 1);
    return file;
}

TEST(RadioDatFile, LoadsMemoryAndKeepsTheRestOnSave)
{
    const std::string file = SampleFile();
    RadioDatImage image;
    std::string error;
    ASSERT_TRUE(ParseDatImage(file, image, &error)) << error;
    EXPECT_EQ(image.memory[0], static_cast<std::uint8_t>(file[16]));
    // memory[0] is file byte 16 and memory[367] file byte 383: the 368 memory bytes follow the
    // header directly.
    EXPECT_EQ(image.memory[367], static_cast<std::uint8_t>(file[383]));

    const auto saved = EncodeDatImage(image, "LMZR", LocalDateTime{2024, 5, 17, 13, 45, 9});
    // Only the header is rebuilt on save, so bytes 16 to the end survive a parse and encode round
    // trip unchanged.
    EXPECT_TRUE(
        std::equal(saved.begin() + 16, saved.end(), reinterpret_cast<const std::uint8_t*>(file.data()) + 16))
        << "file bytes 16..447 come back unchanged";
}

TEST(RadioDatFile, HeaderNamesIdentBandAndTime)
{
    RadioDatImage image = BlankDatImage("LMZR", 0xF4);
    const auto saved = EncodeDatImage(image, "LMZR", LocalDateTime{2024, 5, 17, 13, 45, 9});
    // Byte 0 is 0x50, bytes 1..4 the ident, 5..7 the band digits, then the year 2024 low byte
    // first (0xE8, 0x07), month 5, day 17, hour 13 and minute 45. The 9 seconds are not stored,
    // and the last two bytes are 0xFF.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 16),
              (Bytes{0x50, 'L', 'M', 'Z', 'R', 0x45, 0x04, 0x70, 0xE8, 0x07, 5, 17, 13, 45, 0xFF, 0xFF}));
    // A blank image's tail, file byte 384 onward, is all 0xFF.
    EXPECT_TRUE(std::all_of(saved.begin() + 384, saved.end(), [](auto b) { return b == 0xFF; }));
}

TEST(RadioDatFile, BandDigitsFollowTheBandCodeInMemory)
{
    struct Case {
        std::uint8_t code;
        bool loaded;
        Bytes digits;
    };
    const Case cases[] = {
        {0xF0, false, {0x15, 0x01, 0x74}},  // 150 - 174
        {0xFD, false, {0x02, 0x70, 0x72}},  // 27 - 72: leading zeros
        {0xF6, false, {0x47, 0x06, 0x50}},  // 470 - 650
        {0x12, true, {0x45, 0x04, 0x70}},   // unknown code: the loaded file's edges stay
        {0x12, false, {0x44, 0x04, 0x80}},  // unknown code, blank radio: 440 - 480
    };
    for (const Case& c : cases) {
        RadioDatImage image;
        if (c.loaded)
            ASSERT_TRUE(ParseDatImage(SampleFile(), image, nullptr));
        else
            image = BlankDatImage("LMZR", c.code);
        // The code is set in memory after the image is built, so the digits must follow memory and
        // not the code given to BlankDatImage or found in the loaded file.
        image.memory[kBandCodeAddress] = c.code;
        const auto saved = EncodeDatImage(image, "LMZR", LocalDateTime{});
        // Two band edges are written one decimal digit per nibble: 150 and 174 give 0x15 0x01
        // 0x74. For an unknown code a loaded file keeps its own digits, while a blank radio falls
        // back to 440 - 480.
        EXPECT_EQ(Bytes(saved.begin() + 5, saved.begin() + 8), c.digits) << int(c.code);
    }
}

TEST(RadioDatFile, UnprintableIdentInMemoryFallsBackToTheRadioIdent)
{
    RadioDatImage image = BlankDatImage("LMZR", 0xF4);
    // A NUL inside the ident area makes it unprintable, so the ident argument "LMZ" is used,
    // padded with a blank to four bytes.
    image.memory[kIdentAddress + 2] = 0x00;
    const auto saved = EncodeDatImage(image, "LMZ", LocalDateTime{});
    EXPECT_EQ(Bytes(saved.begin() + 1, saved.begin() + 5), (Bytes{'L', 'M', 'Z', ' '}));
}

TEST(RadioDatFile, ShortFiles)
{
    RadioDatImage image;
    std::string error;
    EXPECT_FALSE(ParseDatImage(SampleFile(383), image, &error));
    // 383 bytes fall one short of the 384 that header plus memory need (16 + 368), and the message
    // names that size.
    EXPECT_NE(error.find("384"), std::string::npos) << error;

    ASSERT_TRUE(ParseDatImage(SampleFile(400), image, &error));
    EXPECT_EQ(image.tail[15], static_cast<std::uint8_t>(SampleFile()[399]));
    // A 400-byte file is accepted: its bytes 384..399 fill tail[0..15] and every later tail byte
    // is 0xFF.
    EXPECT_EQ(image.tail[16], 0xFF) << "missing bytes are 0xFF";
}

TEST(RadioDatFile, SavesAndLoadsThroughTheFileSystem)
{
    const rk::test::TempDir dir("rk5100-sim");
    const std::string path = dir / "radio.dat";

    RadioDatImage image = BlankDatImage("LMZR", 0xF7);
    image.memory[100] = 0x42;
    std::string error;
    ASSERT_TRUE(SaveDatImage(path, image, "LMZR", &error)) << error;
    // A saved file is always kDatFileSize long.
    EXPECT_EQ(std::filesystem::file_size(path), kDatFileSize);

    RadioDatImage loaded;
    ASSERT_TRUE(LoadDatImage(path, loaded, &error)) << error;
    EXPECT_EQ(loaded.memory, image.memory);
    EXPECT_EQ(loaded.tail, image.tail);

    // A file that does not exist fails with a message rather than an empty image.
    EXPECT_FALSE(LoadDatImage(dir / "missing.dat", loaded, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace rk::sim
