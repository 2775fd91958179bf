/*
 * Finds the by-id link for a serial device: it resolves the device to its real node, then lists
 * and sorts the folder's entries, and returns the first entry that resolves to that node.
 */
#include "core/link/stable_port_name.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace rk {

namespace fs = std::filesystem;

std::string StablePortName(const std::string& device, const std::string& byIdDir)
{
    std::error_code ec;
    const fs::path target = fs::canonical(device, ec);
    // A device path that does not resolve has no stable name.
    if (ec)
        return {};
    std::vector<fs::path> links;
    for (fs::directory_iterator it(byIdDir, ec), end; !ec && it != end; it.increment(ec))
        links.push_back(it->path());
    // Sorting makes the first link by name win when several lead to one node.
    std::sort(links.begin(), links.end());
    // A path already under the folder is kept as it was written.
    const fs::path given(device);
    for (const fs::path& link : links)
        if (link == given)
            return device;
    for (const fs::path& link : links) {
        std::error_code linkError;
        if (fs::canonical(link, linkError) == target && !linkError)
            return (fs::path(byIdDir) / link.filename()).string();
    }
    return {};
}

}  // namespace rk
