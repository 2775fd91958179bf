#pragma once
// Files made on Windows hold text in the legacy Chinese code page; inside the program all text
// is UTF-8.

#include <string>
#include <string_view>

namespace rk {

bool IsValidUtf8(std::string_view bytes);
// UTF-8 input is returned unchanged; anything else is decoded from GBK (CP936).
std::string DecodeLegacyText(std::string_view bytes);

}  // namespace rk
