/*
 * Loads and saves the main window's [Layout] settings with strict parsers: ReadExactInteger,
 * ReadExactFlag and ReadLayoutRect accept only the forms that IntegerSettingText, FlagSettingText,
 * LayoutRectText and Joined write. Anything else leaves that field at WindowLayout's default.
 * FitIntoArea works on rectangles alone and clamps each axis separately through FitAlong.
 */
#include "core/state/window_layout.h"

#include <algorithm>
#include <charconv>

#include "core/common/ini_file.h"
#include "core/state/sys_info.h"

namespace rk {

namespace {

// A decimal integer as the program writes it: an optional minus and digits without leading
// zeros, nothing around them.
std::optional<int> ReadExactInteger(std::string_view text)
{
    // Accepts "-120" and "0"; rejects "+5", " 5", "007", "-0", "-" and anything over nine digits,
    // which keeps every accepted value inside int.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos ||
        (digits.front() == '0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    int value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

// "1" or "0" as written by FlagSettingText; any other text leaves the program's own choice.
bool ReadExactFlag(const IniFile& file, const SettingKey& key)
{
    const std::string text = ReadSetting(file, key);
    if (text == FlagSettingText(true) || text == FlagSettingText(false))
        return text == FlagSettingText(true);
    // Every key read this way has the fallback "1", so a damaged value shows that part or
    // maximises the window.
    return key.fallback == FlagSettingText(true);
}

std::string Joined(const std::vector<int>& numbers)
{
    std::string text;
    for (const int n : numbers)
        text += (text.empty() ? "" : "|") + std::to_string(n);
    return text;
}

}  // namespace

std::optional<LayoutRect> ReadLayoutRect(std::string_view text)
{
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The first three values end at a comma and the fourth runs to the end: "1,2,3" fails at
        // the third comma search, and "1,2,3,4,5" fails because "4,5" is no integer.
        const std::size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        const std::optional<int> value = ReadExactInteger(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        values[i] = *value;
        // The min stops the last step from removing past the end, where comma + 1 exceeds the
        // text's size.
        text.remove_prefix(std::min(text.size(), comma + 1));
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return LayoutRect{values[0], values[1], values[2], values[3]};
}

std::string LayoutRectText(const LayoutRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
        std::to_string(rect.height);
}

namespace {

// One direction of FitIntoArea: the window's start and length on the area's.
void FitAlong(int& start, int& length, int areaStart, int areaLength, int minLength)
{
    // Example: for an area 0..1000 and a window at 900 with length 300, the length stays 300 and
    // start becomes min(900, 700) = 700. With a minimum of 1200, the length is 1200 and start
    // becomes max(0, -200) = 0.
    length = std::max(std::min(length, areaLength), minLength);
    // Past the area's end only where the smallest size forces it, never before its start.
    start = std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

LayoutRect FitIntoArea(const LayoutRect& window, const LayoutRect& area, int minWidth, int minHeight)
{
    LayoutRect fitted = window;
    FitAlong(fitted.x, fitted.width, area.x, area.width, minWidth);
    FitAlong(fitted.y, fitted.height, area.y, area.height, minHeight);
    return fitted;
}

WindowLayout LoadWindowLayout(const std::string& configDir)
{
    namespace K = SysInfoKeys;
    const IniFile ini = IniFile::Load(SysInfoPath(configDir));
    WindowLayout layout;
    layout.geometry = ReadLayoutRect(ReadSetting(ini, K::LayoutGeometry));
    layout.maximized = ReadExactFlag(ini, K::LayoutMaximized);
    const std::optional<int> treeWidth = ReadExactInteger(ReadSetting(ini, K::LayoutTreeWidth));
    // Zero or negative widths are dropped as well, leaving treeWidth empty.
    if (treeWidth && *treeWidth > 0)
        layout.treeWidth = treeWidth;
    layout.treeView = ReadExactFlag(ini, K::LayoutTreeView);
    layout.toolbar = ReadExactFlag(ini, K::LayoutToolbar);
    layout.statusBar = ReadExactFlag(ini, K::LayoutStatusBar);
    for (const std::string& piece : ReadListSetting(ini, K::LayoutWindows))
        if (const std::optional<int> tag = ReadExactInteger(piece))
            layout.windows.push_back(*tag);
    return layout;
}

bool SaveWindowLayout(const std::string& configDir, const WindowLayout& layout)
{
    namespace K = SysInfoKeys;
    // An absent geometry or tree width is written as empty text, and the load side reads that back
    // as absent.
    return WriteSettings(SysInfoPath(configDir),
                         {{K::LayoutGeometry, layout.geometry ? LayoutRectText(*layout.geometry) : ""},
                          {K::LayoutMaximized, FlagSettingText(layout.maximized)},
                          {K::LayoutTreeWidth, layout.treeWidth ? IntegerSettingText(*layout.treeWidth) : ""},
                          {K::LayoutTreeView, FlagSettingText(layout.treeView)},
                          {K::LayoutToolbar, FlagSettingText(layout.toolbar)},
                          {K::LayoutStatusBar, FlagSettingText(layout.statusBar)},
                          {K::LayoutWindows, Joined(layout.windows)}});
}

}  // namespace rk
