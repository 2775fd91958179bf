#pragma once
// A message of the table together with the note that says what happened: the value stored and
// its limits, what the file or the radio reported. The prompt shows the message's text, a line
// break, then the note filled with its values, all in the current language.

#include <optional>
#include <string>
#include <vector>

#include "core/lang/messages.h"

namespace rk {

struct Notice {
    Msg id;
    std::optional<Note> note;
    std::vector<std::string> values;  // %1, %2 ... of the note

    Notice(Msg message) : id(message) {}  // NOLINT: a bare message is a notice without a note
    Notice(Msg message, Note n, std::vector<std::string> v) : id(message), note(n), values(std::move(v)) {}

    bool operator==(const Notice&) const = default;
};

// The note filled with its values; "" when the notice has none.
std::string NoteText(const MessageTable& messages, const Notice& notice);
// The message's text, then a line break and the note when there is one.
std::string NoticeText(const MessageTable& messages, const Notice& notice);

}  // namespace rk
