#pragma once
// The virtual radio's memory as a 448-byte .dat data file: a 16-byte header, then the 368 bytes
// of radio memory (file bytes 16..383), then 64 bytes the radio never holds (384..447), which are
// kept from the loaded file so a load and save round trip leaves them alone.

#include "core/common/local_time.h"
#include "sim/virtual_radio.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace rk::sim {

constexpr std::size_t kDatFileSize = 448;
constexpr std::size_t kDatHeaderSize = 16;
constexpr std::size_t kDatTailSize = kDatFileSize - kDatHeaderSize - kMemorySize;

struct RadioDatImage {
    RadioMemory memory{};
    std::array<std::uint8_t, kDatTailSize> tail{};  // 0xFF unless loaded from a file
    // Header bytes 5..7 of a loaded file: the band edges to keep when the band code is unknown.
    std::optional<std::array<std::uint8_t, 3>> loadedBandDigits;
};

// A blank radio: BlankMemory, tail all 0xFF.
RadioDatImage BlankDatImage(const std::string& ident, std::uint8_t bandCode);

// The band edges of a band code as three bytes of packed decimal (450 - 470 MHz gives
// 0x45 0x04 0x70); none for a code the radio does not know.
std::optional<std::array<std::uint8_t, 3>> BandDigitsOfCode(std::uint8_t code);

// Takes the content of a .dat file. It needs at least the header and the whole radio memory
// (384 bytes); a shorter tail is padded with 0xFF, bytes after 447 are ignored.
bool ParseDatImage(const std::string& bytes, RadioDatImage& image, std::string* error);
bool LoadDatImage(const std::string& path, RadioDatImage& image, std::string* error);

// The 448 file bytes. Header: 0x50; the model ident from the memory's ident block (or
// `fallbackIdent` when that is not printable); the band edges of the band code in memory (else
// those of the loaded file, else 440 - 480 MHz); the year (little-endian), month, day, hour and
// minute of `now`; 0xFF 0xFF.
std::array<std::uint8_t, kDatFileSize> EncodeDatImage(const RadioDatImage& image,
                                                      const std::string& fallbackIdent,
                                                      const LocalDateTime& now);
// Writes the file atomically (temporary file, then rename), stamped with the local time.
bool SaveDatImage(const std::string& path, const RadioDatImage& image, const std::string& fallbackIdent,
                  std::string* error);

}  // namespace rk::sim
