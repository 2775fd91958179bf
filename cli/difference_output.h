#pragma once
// A difference between two images as rk5100-cli prints it: a line in the run's language, or a
// JSON object (diff, verify).

#include <string>

#include "core/compare/image_diff.h"

namespace rk::cli {

// "channel 3 rx: 446.00625 -> 446.01250", "function setting Squelch Level: 5 -> 3",
// "offset 0x160 (serial number): 0x41 -> 0x42"; "(empty)" for an empty grid cell. A Chinese run
// names the field and the byte's owner with `messages` and `languageFile` ("信道 3 接收亚音").
std::string DifferenceText(const ImageDifference& difference, const MessageTable& messages,
                           const IniFile& languageFile);

// {"kind": "channel", "channel", "field", "offset", "a", "b"}
// {"kind": "setting", "setting", "offset", "a", "b"}
// {"kind": "byte", "owner" (when the byte has one), "offset", "a", "b"}
std::string DifferenceJson(const ImageDifference& difference);

}  // namespace rk::cli
