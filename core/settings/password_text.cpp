#include "core/settings/password_text.h"

#include <algorithm>

#include "core/image/image.h"

namespace rk {

namespace {

// Blanks and control characters, as the text boxes' trimming counts them.
bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string PasswordText(const std::uint8_t* bytes)
{
    std::string text;
    for (int i = 0; i < PasswordLength; ++i)
        text += AlnumOrBlank(bytes[i]);
    return std::string(Trim(text));
}

bool PasswordCharFits(char32_t c)
{
    return c >= 0x20 && c < 0x7F;
}

void StorePasswordText(std::uint8_t* bytes, std::string_view text)
{
    // The boxes take no other characters; a text from elsewhere loses them whole, never half.
    std::string padded;
    for (char c : Trim(text))
        if (PasswordCharFits(static_cast<unsigned char>(c)))
            padded += c;
    padded.resize(std::max<std::size_t>(padded.size(), PasswordLength), ' ');
    for (int i = 0; i < PasswordLength; ++i)
        bytes[i] = static_cast<std::uint8_t>(padded[static_cast<std::size_t>(i)]);
}

}  // namespace rk
