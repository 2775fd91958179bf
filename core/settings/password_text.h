#pragma once
// The two 8-byte password fields at the start of the image as the password window shows and
// stores them.

#include <cstdint>
#include <string>
#include <string_view>

namespace rk {

inline constexpr int PasswordLength = 8;

// The 8 bytes as text: digits and Latin letters stay, every other byte becomes a blank, and
// the blanks at both ends are removed (inner blanks remain).
std::string PasswordText(const std::uint8_t* bytes);

// Whether a character may stand in a password box: one that is stored as exactly one byte
// whatever the code page, that is printable ASCII. Any other character would become several
// bytes in the image, cut at the eighth and sent to the radio that way (it shows only digits
// and Latin letters, through AlnumOrBlank).
bool PasswordCharFits(char32_t c);

// Writes a box's text (UTF-8) into 8 bytes: blanks and control characters at both ends
// removed, every byte of a character that does not fit left out, filled up with blanks, the
// first 8 bytes taken.
void StorePasswordText(std::uint8_t* bytes, std::string_view text);

}  // namespace rk
