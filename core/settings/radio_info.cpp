/*
 * Reads the serial number and write time out of the image for display, without changing it.
 */
#include "core/settings/radio_info.h"

#include <algorithm>

#include <cctype>

#include "core/image/image.h"

namespace rk {

std::string SerialNumberText(const ImageBytes& image)
{
    std::string text;
    for (int i = 0; i < SerialNumberLength; ++i) {
        const char c = AlnumOrBlank(image[static_cast<std::size_t>(ImageOffset::SerialNumber + i)]);
        // Upper case is applied after AlnumOrBlank, so blanks stay in place.
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string RadioWriteTimeText(const ImageBytes& image)
{
    return WriteTimeText(image.data() + ImageOffset::WriteTime);
}

bool WriteTimeNeverStamped(const ImageBytes& image)
{
    const auto first = image.begin() + ImageOffset::WriteTime;
    // Only when all seven time bytes are 0xFF; any other byte means stamped.
    return std::all_of(first, first + 7, [](std::uint8_t b) { return b == 0xFF; });
}

}  // namespace rk
