#pragma once
// The radio information as the radio-information window shows it.

#include <string>

#include "core/state/program_data.h"

namespace rk {

inline constexpr int SerialNumberLength = 16;

// The 16 serial-number bytes, one character each through AlnumOrBlank, letters in upper
// case; blanks stay in place.
std::string SerialNumberText(const ImageBytes& image);

// The write time stamped into the image, "year-MM-dd HH:mm:ss".
std::string RadioWriteTimeText(const ImageBytes& image);
// No write has stamped a time: the seven bytes are all 0xFF, as on a blank radio (whose time
// would read "65535-255-255 255:255:255").
bool WriteTimeNeverStamped(const ImageBytes& image);

}  // namespace rk
