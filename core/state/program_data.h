#pragma once
// ProgramData: the program's data for one run: the settings it works with (language, port,
// folders), the current model and band, and the radio image with its Modified mark. The
// application owns exactly one instance (AllData); core routines take it as a parameter so tests
// can use fresh ones. What the windows show apart from the radio is WindowState, kept beside it.

#include <array>
#include <cstdint>
#include <string>

namespace rk {

class RadioModel;

constexpr int ImageSize = 448;
using ImageBytes = std::array<std::uint8_t, ImageSize>;

class ProgramData {
public:
    std::string LanguageName;
    std::int32_t LanguageIndex = 0;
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
    bool Modified = false;
    bool NewPasswordOn = false;
    const RadioModel* CurrentModel = nullptr;
    std::int32_t BaseStep = 0;
    std::int32_t AltStep = 0;
    ImageBytes Image{};
};

}  // namespace rk
