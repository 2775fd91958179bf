/*
 * Builds the picker's item list once and maps grid positions onto it. Each part is padded to a
 * whole grid: 5 groups of 9 rows cover 45 items (42 CTCSS plus 3 empty), and 8 groups of 11 rows
 * cover 88 (85 DCS plus 3 empty), so every cell has an index.
 */
#include "core/channels/tone_code_table.h"

#include <array>

namespace rk {

namespace {

constexpr std::array<std::string_view, CtcssCodeCount> CtcssItems = {
    "01-67.0-XZ",  "02-69.3-WZ",  "03-71.9-XA",  "04-74.4-WA",  "05-77.0-XB",  "06-79.7-WB",  "07-82.5-YZ",
    "08-85.4-YA",  "09-88.5-YB",  "0A-91.5-ZZ",  "0B-94.8-ZA",  "0C-97.4-ZB",  "0D-100.0-1Z", "0E-103.5-1A",
    "0F-107.2-1B", "10-110.9-2Z", "11-114.8-2A", "12-118.8-2B", "13-123.0-3Z", "14-127.3-3A", "15-131.8-3B",
    "16-136.5-4Z", "17-141.3-4A", "18-146.2-4B", "19-151.4-5Z", "1A-156.7-5A", "1B-162.2-5B", "1C-167.9-6Z",
    "1D-173.8-6A", "1E-179.9-6B", "1F-186.2-7Z", "20-192.8-7A", "21-203.5-M1", "22-206.5-8Z", "23-210.7-M2",
    "24-218.1-M3", "25-225.7-M4", "26-229.1-9Z", "27-233.6-M5", "28-241.8-M6", "29-250.3-M7", "2A-254.1-0Z"};

constexpr std::array<std::string_view, DcsCodeCount> DcsCodes = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074", "114",
    "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172", "174", "205",
    "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311", "315", "331", "343",
    "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "525", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654",
    "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

std::vector<std::string> MakeItems()
{
    std::vector<std::string> items;
    items.reserve(CodeTableSize);
    for (std::string_view item : CtcssItems)
        items.emplace_back(item);
    // Growing to 45 adds the three empty strings that end the CTCSS part.
    items.resize(FirstDcsItem);
    for (std::size_t i = 0; i < DcsCodes.size(); ++i)
        items.push_back(std::to_string(i + 1) + "-D" + std::string(DcsCodes[i]));
    items.resize(CodeTableSize);
    return items;
}

}  // namespace

const std::vector<std::string>& ToneCodeItems()
{
    static const std::vector<std::string> items = MakeItems();
    return items;
}

CodeItemParts SplitCodeItem(std::string_view item)
{
    CodeItemParts parts;
    // An empty item has no hyphen and so gives three empty parts.
    const std::size_t first = item.find('-');
    if (first == std::string_view::npos) {
        parts.first = item;
        return parts;
    }
    parts.first = item.substr(0, first);
    const std::string_view rest = item.substr(first + 1);
    const std::size_t second = rest.find('-');
    if (second == std::string_view::npos) {
        // For "1-D023" the middle and the last part are both "D023".
        parts.middle = parts.last = rest;
    } else {
        parts.middle = rest.substr(0, second);
        parts.last = rest.substr(second + 1);
    }
    return parts;
}

int CtcssItemIndex(int group, int row)
{
    if (group < 1 || group > CtcssGroups || row < 1 || row > CtcssRows)
        return -1;
    // Group 2, row 1 gives 9; group 5, row 9 gives 44, an empty padding item.
    return CtcssRows * (group - 1) + row - 1;
}

int DcsItemIndex(int group, int row)
{
    if (group < 1 || group > DcsGroups || row < 1 || row > DcsRows)
        return -1;
    // Group 1, row 1 gives 45, the first DCS item; group 8, row 11 gives 132, the last padding
    // item.
    return FirstDcsItem + DcsRows * (group - 1) + row - 1;
}

}  // namespace rk
