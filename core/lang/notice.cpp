#include "core/lang/notice.h"

#include <algorithm>
#include <string_view>

namespace rk {

std::string NoteText(const TLanguage& messages, const Notice& notice)
{
    if (!notice.note)
        return {};
    const std::string& text = messages.Text(*notice.note);
    // Nine values at most, as the note texts have %1 .. %9.
    std::string_view v[9];
    const std::size_t n = std::min<std::size_t>(notice.values.size(), 9);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = notice.values[i];
    return FillNote(text, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
}

std::string NoticeText(const TLanguage& messages, const Notice& notice)
{
    const std::string note = NoteText(messages, notice);
    return note.empty() ? messages.Text(notice.id) : messages.Text(notice.id) + "\n" + note;
}

std::vector<Msg> MessageIds(const std::vector<Notice>& notices)
{
    std::vector<Msg> ids;
    ids.reserve(notices.size());
    for (const Notice& n : notices)
        ids.push_back(n.id);
    return ids;
}

}  // namespace rk
