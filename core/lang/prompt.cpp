#include "core/lang/prompt.h"

namespace rk {

int Prompter::Prompt(const TLanguage& messages, Msg id, int kind)
{
    return PromptBox(messages.Text(CaptionOf(id)), messages.Text(id), kind);
}

int Prompter::PromptNotice(const TLanguage& messages, const Notice& notice, int kind)
{
    if (!notice.note)
        return Prompt(messages, notice.id, kind);
    return PromptBox(messages.Text(CaptionOf(notice.id)), NoticeText(messages, notice), kind);
}

Msg CaptionOf(Msg id)
{
    return (id == Msg::OutRange || id == Msg::ErrRange || id == Msg::ErrValue) ? Msg::Caution
                                                                               : Msg::Confirmation;
}

}  // namespace rk
