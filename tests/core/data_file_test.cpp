/*
 * Checks the data file that carries a radio image: a 16-byte header of ident, band digits and time
 * of saving, followed by image bytes 16 to 447, 448 bytes in all. EncodeFileHeader and
 * DecodeFileHeader are tested on their own, and WriteDataFile and ReadDataFile through a temporary
 * folder. A read copies the header's first eight bytes into the image, keeps the image's own bytes
 * 8 to 15, takes model and band from the band code in the image and normalises it. A refused read
 * changes nothing. A write clears Modified only when it succeeds, and it writes through a symbolic
 * link to the file the link leads to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/image/data_file.h"
#include "core/image/image.h"
#include "tests/core/catalog_fixture.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

namespace fs = std::filesystem;
using test::Catalog;
using test::Describe;

const LocalDateTime kNow{2024, 5, 17, 13, 45, 9};

// Formats n bytes as upper-case two-digit hex joined by single blanks; buf holds one blank, two
// digits and the terminator.
std::string Hex(const std::uint8_t* b, int n)
{
    std::string s;
    char buf[4];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", unsigned{b[i]});
        s += buf;
    }
    return s;
}

TEST(DataFileHeader, EncodeAndDecode)
{
    // The ident is padded with blanks or cut to five bytes, and the six digits pack two per byte,
    // so "400470" becomes 40 04 70. The year goes low byte first (2008 = 0x07D8, stored D8 07),
    // then month, day, hour and minute take a byte each, and bytes 14 and 15 take the FF filler.
    const struct {
        const char* ident;
        const char* digits;
        const char* date;
        const char* bytes;
    } cases[] = {
        {"PLMZR", "400470", "2008-03-05 14:07", "50 4C 4D 5A 52 40 04 70 D8 07 03 05 0E 07 FF FF"},
        {"PLMZR", "027072", "2024-12-31 23:59", "50 4C 4D 5A 52 02 70 72 E8 07 0C 1F 17 3B FF FF"},
        {"PAB", "150174", "0009-01-02 03:04", "50 41 42 20 20 15 01 74 09 00 01 02 03 04 FF FF"},
        {"PLMZRX", "440480", "2024-05-17 13:45", "50 4C 4D 5A 52 44 04 80 E8 07 05 11 0D 2D FF FF"},
    };
    for (const auto& k : cases) {
        std::uint8_t header[16];
        std::memset(header, 0x00, sizeof header);
        EncodeFileHeader(header, 15, k.ident, k.digits, k.date);
        EXPECT_EQ(Hex(header, 16), k.bytes) << k.ident << " " << k.date;

        std::string ident, digits, date;
        DecodeFileHeader(header, ident, digits, date);
        // Decoding gives the ident padded to five characters.
        EXPECT_EQ(ident, (std::string(k.ident) + "    ").substr(0, 5));
        EXPECT_EQ(digits, k.digits);
        // The decoded year is not zero-padded, so "0009-01-02 03:04" comes back as "9-01-02
        // 03:04".
        EXPECT_EQ(date, std::string(k.date).substr(k.date[0] == '0' ? 3 : 0)) << k.date;
    }
}

TEST(DataFileHeader, GarbledInputKeepsTheFillerAndNeverOverruns)
{
    std::uint8_t header[18];
    std::memset(header, 0x11, sizeof header);
    // A pair with a non-digit and any missing part stay FF: "4x04" gives FF 04 FF, month "0x"
    // gives FF, and the absent hour and minute stay FF. An empty ident becomes five blanks. A
    // lastFF of 99 still leaves bytes 16 and 17 at 11.
    EncodeFileHeader(header, 99, "", "4x04", "2008-0x-05");
    EXPECT_EQ(Hex(header, 18), "20 20 20 20 20 FF 04 FF D8 07 FF 05 FF FF FF FF 11 11");

    // Only bytes up to lastFF get the filler.
    std::memset(header, 0x11, sizeof header);
    // With lastFF 13, bytes 14 and 15 keep the 11 they held.
    EncodeFileHeader(header, 13, "PLMZR", "400470", "2008-03-05 14:07");
    EXPECT_EQ(Hex(header + 14, 4), "11 11 11 11");

    std::string ident, digits, date;
    const std::uint8_t ff[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    DecodeFileHeader(ff, ident, digits, date);
    // Band digits decode as hex text, so FF bytes read "FF"; the year decodes as 65535 and each
    // other date byte as 255.
    EXPECT_EQ(digits, "FFFFFF");
    EXPECT_EQ(date, "65535-255-255 255:255");
}

class DataFile : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A catalogue with a normalised image of the given band and some content in every region,
    // so that a load leaves it byte for byte as saved.
    static void Prepare(Catalog& c, int bandCode)
    {
        ASSERT_TRUE(ApplyBand(c.all, c.models, c.bands, bandCode, true));
        NewImageDefaults(c.all, c.bands, kNow);
        NormalizeImage(c.all, c.bands);
        for (int i = 0; i < 16; ++i)
            c.all.Image[32 + i] = static_cast<std::uint8_t>(0x40 + i);  // channel 1
        // The last image bytes, 432 to 447, get content so that a short or shifted write shows.
        for (int i = 432; i < 448; ++i)
            c.all.Image[i] = static_cast<std::uint8_t>(i);
        // Image bytes 8 to 15 never reach the file, since the time of saving takes their place in
        // the header, and a read keeps the loading state's own bytes there.
        std::memcpy(c.all.Image.data() + 8, "NEWPASS!", 8);
        // Set so the tests can see a successful write clear it.
        c.all.Modified = true;
    }

    test::TempDir tmp_{"rk5100-data"};
    fs::path dir_ = tmp_.path();
};

TEST_F(DataFile, WriteLaysOutHeaderAndImage)
{
    Catalog c;
    Prepare(c, 247);  // 400 - 470MHz
    const std::string path = Path("a.dat");
    // 2008-03-05 14:07:33 gives the header bytes D8 07 03 05 0E 07; the seconds are not stored.
    ASSERT_TRUE(WriteDataFile(path, c.all, {2008, 3, 5, 14, 7, 33}).ok());
    EXPECT_FALSE(c.all.Modified);

    const std::string file = Bytes(path);
    // 16 header bytes plus 432 image bytes make 448.
    ASSERT_EQ(file.size(), 448u);
    const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
    EXPECT_EQ(Hex(b, 16), "50 4C 4D 5A 52 40 04 70 D8 07 03 05 0E 07 FF FF");
    // Image bytes from offset 16 on are written exactly as they are.
    EXPECT_EQ(0, std::memcmp(b + 16, c.all.Image.data() + 16, 432));
}

TEST_F(DataFile, BandDigitsStayThreeDigitsWhateverTheEdges)
{
    // Band edges are rounded and clamped to 0 to 999: 173.6 gives 174, -3 gives 000 and 5000 gives
    // 999. A NaN low edge gives 000 and an infinite high edge gives 999.
    const struct {
        double low, high;
        const char* bytes;
    } cases[] = {
        {27, 72, "02 70 72"},
        {136.4, 173.6, "13 61 74"},
        {-3, 5000, "00 09 99"},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), "00 09 99"},
    };
    for (const auto& k : cases) {
        Catalog c;
        Prepare(c, 247);
        c.all.BandLow = k.low;
        c.all.BandHigh = k.high;
        const std::string path = Path("edges.dat");
        ASSERT_TRUE(WriteDataFile(path, c.all, kNow).ok());
        const std::string file = Bytes(path);
        // Header bytes 5 to 7 hold the band digits.
        EXPECT_EQ(Hex(reinterpret_cast<const std::uint8_t*>(file.data()) + 5, 3), k.bytes)
            << k.low << " " << k.high;
    }
}

TEST_F(DataFile, WriteThenReadRestoresImageModelAndBand)
{
    Catalog saved;
    Prepare(saved, 242);  // VHF 136 - 174MHz
    const std::string path = Path("round.dat");
    ASSERT_TRUE(WriteDataFile(path, saved.all, kNow).ok());

    // The loading catalogue starts on another band with its own bytes 8 to 15, so the test sees
    // what the read replaces and what it keeps.
    Catalog c;
    Prepare(c, 244);  // UHF 450 - 470MHz
    std::memcpy(c.all.Image.data() + 8, "KEEPME12", 8);
    ASSERT_TRUE(ReadDataFile(path, c.all, c.models, c.bands).ok());

    EXPECT_EQ(0, std::memcmp(c.all.Image.data() + 16, saved.all.Image.data() + 16, 432));
    // Image bytes 0 to 7 take the file's ident and band digits, here 136174.
    EXPECT_EQ(Hex(c.all.Image.data(), 8), "50 4C 4D 5A 52 13 61 74");
    EXPECT_EQ(0, std::memcmp(c.all.Image.data() + 8, "KEEPME12", 8));
    // Model and band come from the file, not from the state it was loaded into.
    EXPECT_EQ(c.all.ModelName, "RK-5100(VHF)");
    EXPECT_EQ(c.all.CurrentModel, c.models.Item(1));
    EXPECT_EQ(c.all.BandText, "136 - 174MHz");
    EXPECT_EQ(c.all.BandLow, 136);
    EXPECT_EQ(c.all.BandHigh, 174);
    EXPECT_EQ(c.all.ModelLow, 67);
    EXPECT_FALSE(c.all.Modified);
}

TEST_F(DataFile, TwoSavesDifferOnlyInTheTimeOfSaving)
{
    Catalog c;
    Prepare(c, 247);
    ASSERT_TRUE(WriteDataFile(Path("1.dat"), c.all, {2024, 12, 31, 23, 59, 59}).ok());
    ASSERT_TRUE(WriteDataFile(Path("2.dat"), c.all, {2025, 1, 1, 0, 0, 30}).ok());
    const std::string a = Bytes(Path("1.dat")), b = Bytes(Path("2.dat"));
    ASSERT_EQ(a.size(), 448u);
    ASSERT_EQ(b.size(), 448u);
    // Header bytes 8 to 13 hold the time of saving and may differ; every other byte must match.
    for (std::size_t i = 0; i < 448; ++i) {
        if (i < 8 || i > 13) {
            EXPECT_EQ(a[i], b[i]) << "offset " << i;
        }
    }
    EXPECT_NE(a.substr(8, 6), b.substr(8, 6));
}

TEST_F(DataFile, BandCodeInTheImageChoosesTheModel)
{
    Catalog saved;
    Prepare(saved, 244);         // a UHF image with ident LMZR ...
    saved.all.Image[341] = 240;  // ... carrying the code of a VHF band
    saved.all.Image[308] = 9;    // and a setting out of range
    ASSERT_TRUE(WriteDataFile(Path("v.dat"), saved.all, kNow).ok());

    Catalog c;
    Prepare(c, 244);
    ASSERT_TRUE(ReadDataFile(Path("v.dat"), c.all, c.models, c.bands).ok());
    // The band code at image offset 341 decides model and band over the UHF ident.
    EXPECT_EQ(c.all.ModelName, "RK-5100(VHF)");
    EXPECT_EQ(c.all.BandText, "150 - 174MHz");
    EXPECT_EQ(c.all.BandLow, 150);
    EXPECT_EQ(c.all.BandHigh, 174);
    EXPECT_EQ(c.all.Image[308], 4);  // normalised after the load
}

TEST_F(DataFile, UnknownBandCodeLoadsAs440To480)
{
    Catalog saved;
    Prepare(saved, 244);
    saved.all.Image[341] = 0x00;
    ASSERT_TRUE(WriteDataFile(Path("u.dat"), saved.all, kNow).ok());

    Catalog c;
    Prepare(c, 240);
    ASSERT_TRUE(ReadDataFile(Path("u.dat"), c.all, c.models, c.bands).ok());
    EXPECT_EQ(c.all.ModelName, "RK-5100(UHF)");
    EXPECT_EQ(c.all.BandText, "440 - 480MHz");
    // The unknown code is replaced by 249, the code of the 440 to 480 MHz band.
    EXPECT_EQ(c.all.Image[341], 249);
}

TEST_F(DataFile, BytesAfterTheImageAreIgnored)
{
    Catalog saved;
    Prepare(saved, 247);
    const std::string path = Path("long.dat");
    ASSERT_TRUE(WriteDataFile(path, saved.all, kNow).ok());
    // 100 extra bytes after the 448 are appended.
    Put(path, Bytes(path) + std::string(100, '\x5A'));

    Catalog c;
    Prepare(c, 240);
    ASSERT_TRUE(ReadDataFile(path, c.all, c.models, c.bands).ok());
    EXPECT_EQ(0, std::memcmp(c.all.Image.data() + 16, saved.all.Image.data() + 16, 432));
}

TEST_F(DataFile, RefusedFilesChangeNothing)
{
    Catalog good;
    Prepare(good, 247);
    ASSERT_TRUE(WriteDataFile(Path("good.dat"), good.all, kNow).ok());
    const std::string valid = Bytes(Path("good.dat"));

    // Overwrites bytes of the valid file from offset on with the given text.
    auto with = [&](std::size_t offset, const char* bytes) {
        std::string s = valid;
        s.replace(offset, std::strlen(bytes), bytes);
        return s;
    };
    // The ident check is case-sensitive, byte 5 set to 4A carries a digit above 9, and byte 341
    // set to FD names a band that no model offers.
    const struct {
        const char* what;
        std::string content;  // not written for the missing file
        FileResult::Status status;
    } cases[] = {
        {"empty", "", FileResult::ModError},
        {"header only", valid.substr(0, 16), FileResult::ModError},
        {"one byte short", valid.substr(0, 447), FileResult::ModError},
        {"unknown ident", with(1, "ABCD"), FileResult::ModError},
        {"ident in small letters", with(1, "lmzr"), FileResult::ModError},
        {"band digits not decimal", with(5, "\x4A"), FileResult::ModError},
        {"band no model offers", with(341, "\xFD"), FileResult::ModError},
        {"missing file", "", FileResult::IoError},
    };
    for (const auto& k : cases) {
        const std::string path = Path("refused.dat");
        // The file is removed first, so the missing-file case finds nothing and every other case
        // starts fresh.
        fs::remove(path);
        if (k.status != FileResult::IoError)
            Put(path, k.content);

        Catalog c;
        Prepare(c, 240);
        // Describe captures the whole state, so any change made by the refused read shows up.
        const std::string before = Describe(c.all);
        const FileResult r = ReadDataFile(path, c.all, c.models, c.bands);
        EXPECT_EQ(r.status, k.status) << k.what;
        // Every refusal carries a detail text.
        EXPECT_FALSE(r.detail.empty()) << k.what;
        EXPECT_EQ(Describe(c.all), before) << k.what;
    }
}

TEST_F(DataFile, FailedWriteKeepsModifiedAndTheOldFile)
{
    Catalog c;
    Prepare(c, 247);
    // A folder that does not exist makes the write fail with IoError, and Modified stays set.
    const FileResult r = WriteDataFile(Path("no/such/folder/x.dat"), c.all, kNow);
    EXPECT_EQ(r.status, FileResult::IoError);
    EXPECT_FALSE(r.detail.empty());
    EXPECT_TRUE(c.all.Modified);

    // A target that cannot be replaced (a folder of that name) leaves it as it was.
    fs::create_directory(Path("taken.dat"));
    EXPECT_EQ(WriteDataFile(Path("taken.dat"), c.all, kNow).status, FileResult::IoError);
    // The folder of that name is still there after the failed write.
    EXPECT_TRUE(fs::is_directory(Path("taken.dat")));
    EXPECT_TRUE(c.all.Modified);
}

// Saving the file a link leads to must change that file, not put a plain file in the link's place.
TEST_F(DataFile, SavingThroughALinkChangesTheFileItLeadsTo)
{
    Catalog c;
    Prepare(c, 244);
    ASSERT_TRUE(WriteDataFile(Path("radio.dat"), c.all, kNow).ok());
    // The link target is relative and resolves within the same folder.
    fs::create_symlink("radio.dat", Path("current.dat"));
    c.all.Image[40] = 0x12;
    c.all.Modified = true;
    ASSERT_TRUE(WriteDataFile(Path("current.dat"), c.all, kNow).ok());
    // The link stays a link after the save, and the file it leads to holds the new byte.
    EXPECT_TRUE(fs::is_symlink(Path("current.dat")));
    EXPECT_EQ(Bytes(Path("radio.dat"))[40], '\x12');
    EXPECT_FALSE(c.all.Modified);
}

}  // namespace
}  // namespace rk
