/*
 * Builds display text for a Notice: NoteText fills the note with its values, and NoticeText puts
 * that on a new line after the message text.
 */
#include "core/lang/notice.h"

namespace rk {

std::string NoteText(const MessageTable& messages, const Notice& notice)
{
    if (!notice.note)
        return {};
    return FillNote(messages.Text(*notice.note), notice.values);
}

std::string NoticeText(const MessageTable& messages, const Notice& notice)
{
    const std::string note = NoteText(messages, notice);
    return note.empty() ? messages.Text(notice.id) : messages.Text(notice.id) + "\n" + note;
}

}  // namespace rk
