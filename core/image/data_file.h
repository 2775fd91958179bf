#pragma once
// The .dat data file: a 16-byte header naming model, band and saving time, then image
// offsets 16..447. Exactly 448 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/catalog/models_and_bands.h"
#include "core/common/local_time.h"
#include "core/lang/notice.h"
#include "core/state/program_data.h"

namespace rk {

constexpr int DataFileSize = 448;
constexpr int DataFileHeaderSize = 16;

void EncodeFileHeader(std::uint8_t* header, int lastFF, std::string_view identText,
                      std::string_view bandDigits, std::string_view dateText);
void DecodeFileHeader(const std::uint8_t* header, std::string& identText, std::string& bandDigits,
                      std::string& dateText);

struct FileResult {
    enum Status { Ok, ModError, IoError };
    Status status = Ok;
    std::string detail;  // for IoError: what failed, in plain words
    // For ModError: the message with what the file holds (its size, its ident, its band).
    std::optional<Notice> notice;
    bool ok() const { return status == Ok; }
};

// The 448 bytes a save of the image writes: the header stamped with `now`, then the image.
std::string DataFileBytes(const ProgramData& all, const LocalDateTime& now);

// Writes the image to `path` through a temporary file renamed over the target, so the old
// file survives any failure. Clears Modified on success only.
FileResult WriteDataFile(const std::string& path, ProgramData& all, const LocalDateTime& now);

// Reads `path` into the image with every step of File, Open. On any failure the image, the
// model, the band and Modified are unchanged.
FileResult ReadDataFile(const std::string& path, ProgramData& all, const RadioModelList& models,
                        const BandList& bands);
// The same for the bytes of a file already in memory (its first 448 bytes count).
FileResult ReadDataBytes(std::string_view bytes, ProgramData& all, const RadioModelList& models,
                         const BandList& bands);

}  // namespace rk
