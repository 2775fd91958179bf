#pragma once
// What the windows show apart from the radio: the channel the editor and the tree stand on, and
// the help file's base name and the picture number that the settings file keeps between runs.
// None of it is part of the image, of a data file or of an undo step.

#include <cstdint>
#include <string>

namespace rk {

struct WindowState {
    std::int32_t CurrentChannel = 1;
    std::string HelpName;
    std::int32_t PicId = 0;
};

}  // namespace rk
