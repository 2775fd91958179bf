#pragma once
// The embedded-message dialog's two lines: what may be typed into them.

namespace rk {

inline constexpr int EmbeddedMessageMaxLength = 32;

// The key filter of both lines: backspace (8), Enter (13), blank, digits and Latin letters
// pass; everything else, every code from 128 up included, is discarded.
bool EmbeddedMessageKeyPasses(char32_t code);

}  // namespace rk
