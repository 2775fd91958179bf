#pragma once
// TALL: the one global state record of the program. The application owns exactly one
// instance (AllData); core routines take it as a parameter so tests can use fresh ones.

#include <array>
#include <cstdint>
#include <string>

namespace rk {

class TMacType;

constexpr int ImageSize = 448;
using ImageBytes = std::array<std::uint8_t, ImageSize>;

class TALL {
public:
    std::string LanguageName;
    std::int32_t LanguageIndex = 0;
    std::int32_t CurrentChannel = 0;
    std::string PortName;
    std::string AppDir;     // folder of the shipped data files, with a trailing separator
    std::string ConfigDir;  // folder of SysInfo.Ini, with a trailing separator
    std::string ProductTitle;
    std::int32_t ChannelCount = 0;
    std::string ModelName;
    std::string BandText;
    double ModelHigh = 0;
    double ModelLow = 0;
    double BandHigh = 0;
    double BandLow = 0;
    std::string ModelIdent;
    std::int32_t PicId = 0;
    bool Modified = false;
    std::string HelpName;
    bool NewPasswordOn = false;
    const TMacType* CurrentModel = nullptr;
    std::int32_t BaseStep = 0;
    std::int32_t AltStep = 0;
    ImageBytes Image{};
};

}  // namespace rk
