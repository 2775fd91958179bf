/*
 * Converts between the virtual radio's memory and the .dat file layout, keeping the part of the
 * file the radio does not hold. Parsing checks only the size, copies memory and tail, and keeps
 * the header's band digits. Encoding rebuilds the header from memory, the loaded digits and the
 * given time. Load and save wrap these with a whole-file read and an atomic write.
 */
#include "sim/radio_dat_file.h"

#include "core/common/atomic_file.h"

#include <algorithm>

namespace rk::sim {

namespace {

// One band: its code as stored at kBandCodeAddress, and its edges in MHz.
struct BandEdges {
    std::uint8_t code;
    int low, high;  // MHz
};

// The bands radios of this family are built for.
constexpr BandEdges kBands[] = {
    {0xFD, 27, 72},   {0xF1, 136, 150}, {0xF2, 136, 174}, {0xF0, 150, 174}, {0xF3, 216, 223},
    {0xFA, 350, 370}, {0xFB, 350, 390}, {0xFC, 370, 390}, {0xF8, 400, 420}, {0xF7, 400, 470},
    {0xF9, 440, 480}, {0xF4, 450, 470}, {0xF5, 450, 490}, {0xF6, 470, 650},
};
constexpr std::array<std::uint8_t, 3> kFallbackBandDigits{0x44, 0x04, 0x80};  // 440 - 480

std::uint8_t PackedDigits(int tens, int units)
{
    // Tens go in the high nibble and units in the low: 3 and 6 give 0x36.
    return static_cast<std::uint8_t>(tens << 4 | units);
}

bool IsPrintable(std::uint8_t c)
{
    return c >= 0x20 && c < 0x7F;
}

}  // namespace

RadioDatImage BlankDatImage(const std::string& ident, std::uint8_t bandCode)
{
    RadioDatImage image;
    image.memory = VirtualRadio::BlankMemory(ident, bandCode);
    image.tail.fill(0xFF);
    return image;
}

// Searches kBands in order and returns the first match. For 0xF2, 136 to 174 gives the digits 1 3
// 6 1 7 4, packed as 0x13 0x61 0x74.
std::optional<std::array<std::uint8_t, 3>> BandDigitsOfCode(std::uint8_t code)
{
    for (const BandEdges& band : kBands) {
        if (band.code != code)
            continue;
        // Six decimal digits "lllhhh", two a byte.
        const int d[6] = {band.low / 100,  band.low / 10 % 10,  band.low % 10,
                          band.high / 100, band.high / 10 % 10, band.high % 10};
        return std::array<std::uint8_t, 3>{PackedDigits(d[0], d[1]), PackedDigits(d[2], d[3]),
                                           PackedDigits(d[4], d[5])};
    }
    return std::nullopt;
}

bool ParseDatImage(const std::string& bytes, RadioDatImage& image, std::string* error)
{
    // Checked first, so a failed parse leaves image untouched.
    if (bytes.size() < kDatHeaderSize + kMemorySize) {
        if (error)
            *error = "a data file needs at least " + std::to_string(kDatHeaderSize + kMemorySize) +
                " bytes, this one has " + std::to_string(bytes.size());
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::copy_n(data + kDatHeaderSize, kMemorySize, image.memory.begin());
    image.tail.fill(0xFF);
    // Copies as much tail as the file holds, up to 64 bytes: a 400-byte file gives 16 tail bytes,
    // and the other 48 stay 0xFF.
    const std::size_t tailPresent = std::min(kDatTailSize, bytes.size() - kDatHeaderSize - kMemorySize);
    std::copy_n(data + kDatHeaderSize + kMemorySize, tailPresent, image.tail.begin());
    // Kept from every parsed file, even when memory holds a known band code; encoding uses them
    // only if that code is unknown.
    image.loadedBandDigits = std::array<std::uint8_t, 3>{data[5], data[6], data[7]};
    return true;
}

bool LoadDatImage(const std::string& path, RadioDatImage& image, std::string* error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    // Only parse messages get the path put in front.
    if (!ParseDatImage(bytes, image, error)) {
        if (error)
            *error = path + ": " + *error;
        return false;
    }
    return true;
}

std::array<std::uint8_t, kDatFileSize> EncodeDatImage(const RadioDatImage& image,
                                                      const std::string& fallbackIdent,
                                                      const LocalDateTime& now)
{
    std::array<std::uint8_t, kDatFileSize> file;
    file.fill(0xFF);

    file[0] = 'P';
    const auto identInMemory = image.memory.begin() + kIdentAddress + 1;
    // The ident is taken from memory only when all four bytes are printable ASCII. Otherwise
    // fallbackIdent is cut or space-padded to four, so "AB" becomes "AB  ".
    if (std::all_of(identInMemory, identInMemory + 4, IsPrintable)) {
        std::copy_n(identInMemory, 4, file.begin() + 1);
    } else {
        std::string four = fallbackIdent.substr(0, 4);
        four.resize(4, ' ');
        std::copy(four.begin(), four.end(), file.begin() + 1);
    }
    // Band digits in order of preference: those of a known code in memory, then those read from
    // the loaded file, then the fixed fallback.
    const auto digits = BandDigitsOfCode(image.memory[kBandCodeAddress])
                            .value_or(image.loadedBandDigits.value_or(kFallbackBandDigits));
    std::copy(digits.begin(), digits.end(), file.begin() + 5);
    // The year goes low byte first, so 0x1234 gives 0x34 then 0x12. Bytes 14 and 15 keep the 0xFF
    // of the fill.
    file[8] = static_cast<std::uint8_t>(now.year & 0xFF);
    file[9] = static_cast<std::uint8_t>(now.year >> 8 & 0xFF);
    file[10] = static_cast<std::uint8_t>(now.month);
    file[11] = static_cast<std::uint8_t>(now.day);
    file[12] = static_cast<std::uint8_t>(now.hour);
    file[13] = static_cast<std::uint8_t>(now.minute);

    std::copy(image.memory.begin(), image.memory.end(), file.begin() + kDatHeaderSize);
    std::copy(image.tail.begin(), image.tail.end(), file.begin() + kDatHeaderSize + kMemorySize);
    return file;
}

bool SaveDatImage(const std::string& path, const RadioDatImage& image, const std::string& fallbackIdent,
                  std::string* error)
{
    const auto file = EncodeDatImage(image, fallbackIdent, CurrentLocalTime());
    return WriteFileAtomically(path, file.data(), file.size(), error);
}

}  // namespace rk::sim
