/*
 * Builds the lines shown after a failed transfer's message from up to three parts: the radio's own
 * note, the port failure and the stop point. Parts are joined by single line breaks, and empty
 * parts are left out.
 */
#include "core/link/link_failure_note.h"

namespace rk {

namespace {

void AddLine(std::string& text, const std::string& line)
{
    if (line.empty())
        return;
    if (!text.empty())
        text += '\n';
    text += line;
}

}  // namespace

std::string LinkFailureNote(const MessageTable& messages, Msg id, const std::optional<Notice>& radio,
                            const PortFailure& failure, std::string_view where, const StopPoint& stop)
{
    const bool failed = id == Msg::ComError || id == Msg::ModError || id == Msg::LPortError;
    if (!failed)
        return {};
    std::string note;
    // The radio's note is used only when it came with this very message.
    if (radio && radio->id == id)
        AddLine(note, NoteText(messages, *radio));
    if (id == Msg::LPortError || (id == Msg::ComError && failure.kind == PortFailureKind::Lost))
        AddLine(note, PortFailureNote(messages, failure.kind, where, failure.systemText));
    AddLine(note, StopPointNote(messages, stop));
    return note;
}

}  // namespace rk
