#pragma once
// The messages of a list of notices, in order: what a case table states of the boxes an entry
// raises.

#include <vector>

#include "core/lang/notice.h"

namespace rk::test {

inline std::vector<Msg> MessageIds(const std::vector<Notice>& notices)
{
    std::vector<Msg> ids;
    ids.reserve(notices.size());
    for (const Notice& n : notices)
        ids.push_back(n.id);
    return ids;
}

}  // namespace rk::test
