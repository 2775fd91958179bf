#pragma once
// The 448-byte radio memory image: defaults of a new image, the ident block, normalisation
// after a load, and the small byte codecs that live in it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalog/models_and_bands.h"
#include "core/common/local_time.h"
#include "core/state/program_data.h"

namespace rk {

// Image offsets of the regions other parts of the program address.
namespace ImageOffset {
constexpr int Password = 0;
constexpr int NewPassword = 8;
constexpr int RadioMemory = 16;  // radio address A is image offset A + 16
constexpr int FirstChannel = 32;
constexpr int FunctionSettings = 304;
constexpr int IdentBlock = 336;
constexpr int BandCode = 341;
constexpr int PasswordSlot = 344;
constexpr int SerialNumber = 352;
constexpr int WriteTime = 368;
constexpr int TransferEnd = 384;  // radio addresses 0..367 are image 16..383
}  // namespace ImageOffset

void NewImageDefaults(ProgramData& all, const BandList& bands, const LocalDateTime& now);
void SetIdentBlock(ProgramData& all, const BandList& bands);
void NormalizeImage(ProgramData& all, const BandList& bands);

std::uint8_t ClampByte(std::uint8_t value, std::uint8_t lo, std::uint8_t hi, std::uint8_t def);

// Text "yyyy-MM-dd HH:mm:ss" into the seven write-time bytes at dest[0..6].
void EncodeWriteTime(std::uint8_t* dest, std::string_view text);
// The seven write-time bytes as "year-MM-dd HH:mm:ss" (no value is validated).
std::string WriteTimeText(const std::uint8_t* bytes);

std::array<std::uint8_t, 8> ScramblePassword(const std::uint8_t* password);

// The byte's character if it is a digit or a Latin letter, otherwise a blank.
char AlnumOrBlank(std::uint8_t byte);

// Sets bytes[0..n] (n + 1 bytes) to 0xFF; nothing for a negative n.
void FillFF(std::uint8_t* bytes, int n);

}  // namespace rk
