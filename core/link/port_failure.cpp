/*
 * Turns a port failure kind into text in the user's language. NoteOf picks the note of the kind,
 * and gives none for None. PortFailureNote fills that note with `where` and adds the system's own
 * words on a line of their own.
 */
#include "core/link/port_failure.h"

#include <optional>

namespace rk {

namespace {

std::optional<Note> NoteOf(PortFailureKind kind)
{
    switch (kind) {
    case PortFailureKind::None: return std::nullopt;
    case PortFailureKind::NoPermission: return Note::PortNoPermission;
    case PortFailureKind::NotFound: return Note::PortNotFound;
    case PortFailureKind::InUse: return Note::PortInUse;
    case PortFailureKind::Lost: return Note::PortLost;
    case PortFailureKind::Other: return Note::PortOther;
    }
    // Reached only for a value outside the enumerators, which is then reported as Other.
    return Note::PortOther;
}

}  // namespace

std::string PortFailureNote(const MessageTable& messages, PortFailureKind kind, std::string_view where,
                            std::string_view systemText)
{
    const std::optional<Note> note = NoteOf(kind);
    if (!note)
        return {};
    std::string text = FillNote(messages.Text(*note), {where});
    if (!systemText.empty())
        text += "\n" + FillNote(messages.Text(Note::PortSystemText), {systemText});
    return text;
}

}  // namespace rk
