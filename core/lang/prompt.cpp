#include "core/lang/prompt.h"

namespace rk {

int Prompter::Prompt(const TLanguage& messages, Msg id, int kind)
{
    return PromptBox(messages.Text(CaptionOf(id)), messages.Text(id), kind);
}

Msg CaptionOf(Msg id)
{
    return (id == Msg::OutRange || id == Msg::ErrRange) ? Msg::Caution : Msg::Confirmation;
}

}  // namespace rk
