#include "core/image/image.h"

#include <algorithm>

namespace rk {

namespace {

// Function settings of a new image, offsets 304..323.
constexpr std::uint8_t NewFunctionSettings[20] = {
    1,    1,    0,    0, 5,  // voice, annunciation, scan, VOX, VOX gain level - 1
    1,    1,    1,    0, 1,  // VOX inhibit on receive, low/high voltage inhibit, alarm, FM
    0xFF, 0xFF, 0xFF, 1, 3,  // (unused), (unused), RX/TX shape, epilogue, battery save
    0xFF, 1,    5,    1, 6,  // whisper, clew voice, squelch, side key, TX time-out
};

void KeepBit0(ImageBytes& image, int offset)
{
    image[offset] &= 0x01;
}

}  // namespace

void FillFF(std::uint8_t* bytes, int n)
{
    for (int i = 0; i <= n; ++i)
        bytes[i] = 0xFF;
}

std::uint8_t ClampByte(std::uint8_t value, std::uint8_t lo, std::uint8_t hi, std::uint8_t def)
{
    return (lo <= value && value <= hi) ? value : def;
}

void SetIdentBlock(ProgramData& all, const BandList& bands)
{
    auto& image = all.Image;
    image[343] = 0x00;
    image[342] = 0x00;
    image[ImageOffset::BandCode] = static_cast<std::uint8_t>(bands.CodeOf(all.BandText));
    // A short ident is padded with blanks, as in the data file header.
    for (int i = 3; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        image[337 + i] = static_cast<std::uint8_t>(k < all.ModelIdent.size() ? all.ModelIdent[k] : ' ');
    }
    image[ImageOffset::IdentBlock] = 0x50;
}

void NewImageDefaults(ProgramData& all, const BandList& bands, const LocalDateTime& now)
{
    auto& image = all.Image;
    // 432..447 travel only in data files; a new image leaves them alone.
    std::fill(image.begin() + 16, image.begin() + 432, 0xFF);
    FillFF(image.data(), 15);
    all.NewPasswordOn = false;
    std::copy(std::begin(NewFunctionSettings), std::end(NewFunctionSettings),
              image.begin() + ImageOffset::FunctionSettings);
    SetIdentBlock(all, bands);
    EncodeWriteTime(image.data() + ImageOffset::WriteTime, FormatYmdHms(now));
}

void NormalizeImage(ProgramData& all, const BandList& bands)
{
    auto& image = all.Image;
    for (int offset : {304, 305, 306, 307})
        KeepBit0(image, offset);
    image[308] = ClampByte(image[308], 0, 8, 4);
    for (int offset : {309, 310, 311, 312, 313})
        KeepBit0(image, offset);

    // RX shape in the low half, TX shape in the high half; each 0..2.
    std::uint8_t shapes = image[316];
    shapes = static_cast<std::uint8_t>((shapes & 0xF0) | ClampByte(shapes & 0x0F, 0, 2, 0));
    shapes = static_cast<std::uint8_t>((ClampByte(shapes >> 4, 0, 2, 0) << 4) | (shapes & 0x0F));
    image[316] = shapes;

    image[317] = ClampByte(image[317], 0, 2, 0);
    image[318] = ClampByte(image[318], 0, 4, 4);
    image[321] = ClampByte(image[321], 0, 9, 5);
    image[322] = ClampByte(image[322], 0, 3, 1);
    image[323] = ClampByte(image[323], 0, 30, 6);

    const auto code = static_cast<std::uint8_t>(bands.CodeOf(all.BandText));
    if (image[ImageOffset::BandCode] != code)
        image[ImageOffset::BandCode] = code;
}

}  // namespace rk
