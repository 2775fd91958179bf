/*
 * Implements the embedded-message key filter as a single character-class test with no state.
 */
#include "core/settings/embedded_message.h"

namespace rk {

bool EmbeddedMessageKeyPasses(char32_t code)
{
    return code == 8 || code == 13 || code == ' ' || (code >= '0' && code <= '9') ||
        (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

}  // namespace rk
