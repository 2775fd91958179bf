/*
 * The default routing of Prompter: Prompt and PromptNotice both take the caption from CaptionOf
 * and hand caption and text to PromptBox. SeverityOf sorts a message into Error, Warning or
 * Information.
 */
#include "core/lang/prompt.h"

namespace rk {

int Prompter::Prompt(const MessageTable& messages, Msg id, int kind)
{
    return PromptBox(messages.Text(CaptionOf(id)), messages.Text(id), kind);
}

int Prompter::PromptNotice(const MessageTable& messages, const Notice& notice, int kind)
{
    // Delegating to Prompt keeps a front end's override of Prompt in use for notices that carry no
    // note.
    if (!notice.note)
        return Prompt(messages, notice.id, kind);
    return PromptBox(messages.Text(CaptionOf(notice.id)), NoticeText(messages, notice), kind);
}

Msg CaptionOf(Msg id)
{
    return (id == Msg::OutRange || id == Msg::ErrRange || id == Msg::ErrValue) ? Msg::Caution
                                                                               : Msg::Confirmation;
}

Severity SeverityOf(Msg id)
{
    switch (id) {
    case Msg::ComError:
    case Msg::ModError:
    case Msg::LPortError:
    case Msg::VerifyError: return Severity::Error;
    case Msg::OutRange:
    case Msg::ErrRange:
    case Msg::ErrValue:
    case Msg::FChBigT:
    case Msg::PwdError:
    case Msg::BandError:
    case Msg::Modforce:
    case Msg::ClearData: return Severity::Warning;
    // Any message not listed, captions included, counts as Information.
    default: return Severity::Information;
    }
}

}  // namespace rk
